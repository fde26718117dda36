#pragma once
#include <QString>
#include <chrono>

class ProgramDatabaseLock;

// A copy of the program started while another copy makes the data folder's
// program database waits for that copy: once the wait lasts more than a
// moment, a window says so and lets the person stop waiting.
namespace other_copy_wait {

// The longest wait: time for a person to give the other copy the first
// users' passwords.
constexpr std::chrono::milliseconds Bound = std::chrono::minutes(3);

// Takes `lock` for the program database at `path`, waiting as above; false
// when the wait passed `bound` or the person stopped it. Throws DbError.
bool take(ProgramDatabaseLock &lock, const QString &path, std::chrono::milliseconds bound);

// What the person is told when this copy does not wait any longer.
QString anotherCopyIsStarting(const QString &path);

} // namespace other_copy_wait
