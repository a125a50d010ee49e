// A session manager of the smallest kind, for the tests: it listens on ICE
// sockets, prints its SESSION_MANAGER address on the first line of its
// output, and registers its clients. On SIGUSR1 it ends the session of the
// first client: it asks it to save itself for a shutdown and, once the
// client says it is done, tells it to die. It prints "saved" and "died" as
// that happens and ends when the client has gone (or after 60 s). With
// "--no-die" it never tells the client to die.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

bool clientGone = false;
bool sendDie = true;
volatile sig_atomic_t endSession = 0;
SmsConn firstClient = nullptr;

Status RegisterClient(SmsConn conn, SmPointer, char* previousId) {
  if (previousId) free(previousId);
  char* id = SmsGenerateClientID(conn);
  SmsRegisterClientReply(conn, id);
  free(id);
  if (!firstClient) firstClient = conn;
  return 1;
}

void SaveYourselfDone(SmsConn conn, SmPointer, Bool success) {
  std::printf("saved %d\n", success ? 1 : 0);
  std::fflush(stdout);
  if (!sendDie) return;
  SmsDie(conn);
  std::printf("died\n");
  std::fflush(stdout);
}

void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  SmsCleanUp(conn);
  clientGone = true;
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** props) {
  for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
  free(props);
}
void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) free(names[i]);
  free(names);
}
void GetProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }
void InteractRequest(SmsConn conn, SmPointer, int) { SmsInteract(conn); }
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }

Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  callbacks->register_client.callback = RegisterClient;
  callbacks->interact_request.callback = InteractRequest;
  callbacks->interact_done.callback = InteractDone;
  callbacks->save_yourself_request.callback = SaveYourselfRequest;
  callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
  callbacks->save_yourself_done.callback = SaveYourselfDone;
  callbacks->close_connection.callback = CloseConnection;
  callbacks->set_properties.callback = SetProperties;
  callbacks->delete_properties.callback = DeleteProperties;
  callbacks->get_properties.callback = GetProperties;
  return 1;
}

Bool AcceptAnyHost(char*) { return True; }

}  // namespace

int main(int argc, char** argv) {
  sendDie = !(argc > 1 && std::string(argv[1]) == "--no-die");
  struct sigaction action = {};
  action.sa_handler = [](int) { endSession = 1; };
  ::sigaction(SIGUSR1, &action, nullptr);
  char error[256] = {};
  if (!SmsInitialize("fake", "1.0", NewClient, nullptr, AcceptAnyHost, sizeof error, error)) {
    std::fprintf(stderr, "SmsInitialize: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
    std::fprintf(stderr, "IceListenForConnections: %s\n", error);
    return 1;
  }
  for (int i = 0; i < count; ++i) IceSetHostBasedAuthProc(listeners[i], AcceptAnyHost);
  char* address = IceComposeNetworkIdList(count, listeners);
  std::printf("%s\n", address);
  std::fflush(stdout);
  free(address);

  std::vector<IceConn> connections;
  const time_t end = std::time(nullptr) + 60;
  bool asked = false;
  while (!clientGone && std::time(nullptr) < end) {
    if (endSession && firstClient && !asked) {
      // Save for a shutdown, no interaction.
      SmsSaveYourself(firstClient, SmSaveBoth, True, SmInteractStyleNone, False);
      asked = true;
    }
    std::vector<pollfd> fds;
    for (int i = 0; i < count; ++i)
      fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
    for (IceConn c : connections) fds.push_back({IceConnectionNumber(c), POLLIN, 0});
    if (::poll(fds.data(), fds.size(), 200) <= 0) continue;
    for (int i = 0; i < count; ++i) {
      if (!(fds[static_cast<size_t>(i)].revents & POLLIN)) continue;
      IceAcceptStatus status;
      IceConn conn = IceAcceptConnection(listeners[i], &status);
      if (conn) connections.push_back(conn);
    }
    for (size_t k = 0; k < connections.size(); ++k) {
      if (!(fds[static_cast<size_t>(count) + k].revents & (POLLIN | POLLHUP))) continue;
      if (IceProcessMessages(connections[k], nullptr, nullptr) == IceProcessMessagesIOError) {
        IceCloseConnection(connections[k]);
        connections.erase(connections.begin() + static_cast<long>(k));
        clientGone = true;
        break;
      }
    }
  }
  std::printf("gone\n");
  return 0;
}
