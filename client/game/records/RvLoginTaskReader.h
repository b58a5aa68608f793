#pragma once
// The login task's reader of the own character (222), the partner (224) and the zone change
// (244): the program installs it with RvLoginTask::SetMessageReader.

class RvLoginTask;
class RvTaskMessage;

bool RvReadLoginTaskMessage(RvLoginTask& kTask, const RvTaskMessage& kMessage);
