#pragma once
// What a behaviour-tree task answers when it is ticked. The numbers are fixed: tasks
// written for the game compare against them.

namespace wm {

enum class TaskStatus : int { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

const char* TaskStatusName(TaskStatus status);

}  // namespace wm
