/*
 * Launches a detached process through Qt and shifts this process's own nice value, which Raise
 * remembers so that a later Restore can put it back.
 */
#include "platform/process_launcher.h"

#include <sys/resource.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cerrno>

namespace tandomo {

void StartDetached(const LaunchCommand& command) {
  QStringList arguments;
  for (const std::string& a : command.Arguments) arguments << QString::fromStdString(a);
  QProcess::startDetached(QString::fromStdString(command.Program), arguments);
}

void StartupPriority::Raise() {
  // A nice value of -1 is a valid answer, so only errno, cleared beforehand, shows that
  // getpriority failed.
  errno = 0;
  const int current = ::getpriority(PRIO_PROCESS, 0);
  if (errno != 0) return;
  savedNice_ = current;
  saved_ = true;
  ::setpriority(PRIO_PROCESS, 0, current - 5);  // refused without privileges
}

void StartupPriority::Restore() {
  if (saved_) ::setpriority(PRIO_PROCESS, 0, savedNice_);
  saved_ = false;
}

}  // namespace tandomo
