#pragma once
// The tasks that the client's subsystems add to the shell: each subsystem registers its task
// constructors with RvTaskFactory from here, so that the shell opens them by type id.

void RegisterClientTasks();
