#pragma once
// The tasks that the client's subsystems add to the shell: each subsystem registers its task
// constructors with RvTaskFactory from here, so that the shell opens them by type id.

void RegisterClientTasks();

// The resource cache of the client's 3D objects: its lifetime at start, and a task that steps
// it once a frame with the application clock. The cache itself is destroyed at exit
// (DestroyLoadItemManager).
bool StartLoadItemCache();
