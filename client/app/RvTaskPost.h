#pragma once
// Posts a message to every task through the manager the task is registered with; without one
// the message is deleted.

class RvTask;
class RvTaskMessage;

void RvPostFromTask(const RvTask& kTask, RvTaskMessage* pkMessage);
