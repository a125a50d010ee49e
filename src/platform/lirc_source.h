#pragma once
// Remote codes from the infrared daemon (lircd): its socket is read without
// blocking at every poll, and button names become remote codes through
// lirc-buttons.txt in the program's config folder (written with the common
// button names on first use).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/input/lirc_buttons.h"
#include "core/input/remote_control.h"

namespace tandomo {

class LircSource : public RemoteCodeSource {
 public:
  // The daemon's socket: $LIRC_SOCKET_PATH, else /var/run/lirc/lircd.
  static std::string DefaultSocketPath();
  // <config>/tandomo/lirc-buttons.txt.
  static std::string DefaultMapPath();

  LircSource(std::string socketPath, std::string mapPath);
  ~LircSource() override;
  LircSource(const LircSource&) = delete;
  LircSource& operator=(const LircSource&) = delete;

  // Reads (or writes) the button map and connects: 0 when connected,
  // nullopt when the daemon is not there.
  std::optional<int32_t> Initialise() override;
  // A daemon that went away (restarted, say) is connected to again every
  // kReconnectPolls polls; meanwhile there is no key.
  int32_t CurrentCode() override;

  static constexpr int kReconnectPolls = 25;  // 5 s at the remote's 200 ms

 private:
  bool Connect();
  void ReadLines();

  std::string socketPath_;
  std::string mapPath_;
  int fd_ = -1;
  int pollsWithoutDaemon_ = 0;
  std::string partial_;
  std::unique_ptr<LircCodeTracker> tracker_;
};

}  // namespace tandomo
