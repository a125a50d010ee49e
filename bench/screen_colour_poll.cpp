// Starts a program and polls the X screen every 5 ms until a given colour
// covers a patch of it: the time from exec to the picture a user sees.
//   screen_colour_poll RRGGBB TIMEOUT_MS [--keep] -- PROGRAM ARGS...
// Prints the milliseconds, or "timeout"; the program is ended either way and
// the screen is waited on until the colour is gone again, so that the next
// run starts from a clean screen. Exit status 0 when the colour showed.
// With --keep the program is a trigger (a key sent to a player that runs
// already, or "true" to wait for a colour): it is left to end by itself and
// may do so before the colour shows, and the screen is left as it is.
// A program that ends before the colour shows (without --keep) prints
// "exited N" (its exit status), a screen that cannot be read "screen read
// failed": neither is a time.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kStep = 4;            // every 4th pixel of every 4th row
constexpr int kTolerance = 24;      // per channel, for the YUV round trip
constexpr int kPatchSamples = 400;  // about 80 x 80 pixels of the colour

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

struct ScreenReader {
  Display* display = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
  int width = 0, height = 0;

  bool Open() {
    display = XOpenDisplay(nullptr);
    if (!display) return false;
    const int screen = DefaultScreen(display);
    width = DisplayWidth(display, screen);
    height = DisplayHeight(display, screen);
    if (!XShmQueryExtension(display)) return false;
    image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                            ZPixmap, nullptr, &shm, width, height);
    if (!image) return false;
    shm.shmid = shmget(IPC_PRIVATE, image->bytes_per_line * image->height, IPC_CREAT | 0600);
    if (shm.shmid < 0) return false;
    shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    XShmAttach(display, &shm);
    shmctl(shm.shmid, IPC_RMID, nullptr);  // goes when both sides detach
    return true;
  }

  // How many sampled pixels are within the tolerance of the colour; -1 when
  // the screen could not be read.
  int Count(int r, int g, int b) {
    if (!XShmGetImage(display, DefaultRootWindow(display), image, 0, 0, AllPlanes)) return -1;
    int count = 0;
    for (int y = 0; y < height; y += kStep) {
      for (int x = 0; x < width; x += kStep) {
        const unsigned long p = image->bits_per_pixel == 32
                                    ? *reinterpret_cast<const unsigned*>(
                                          image->data + y * image->bytes_per_line + x * 4)
                                    : XGetPixel(image, x, y);
        const int pr = static_cast<int>((p >> 16) & 0xff), pg = static_cast<int>((p >> 8) & 0xff),
                  pb = static_cast<int>(p & 0xff);
        if (std::abs(pr - r) <= kTolerance && std::abs(pg - g) <= kTolerance &&
            std::abs(pb - b) <= kTolerance)
          ++count;
      }
    }
    return count;
  }
};

void SleepMs(int ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&t, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const bool keep = argc > 3 && std::strcmp(argv[3], "--keep") == 0;
  const int dashes = keep ? 4 : 3;
  if (argc < dashes + 2 || std::strcmp(argv[dashes], "--") != 0) {
    std::fprintf(stderr, "usage: %s RRGGBB TIMEOUT_MS [--keep] -- PROGRAM ARGS...\n", argv[0]);
    return 2;
  }
  char** program = argv + dashes + 1;
  const unsigned long rgb = std::strtoul(argv[1], nullptr, 16);
  const int r = static_cast<int>((rgb >> 16) & 0xff), g = static_cast<int>((rgb >> 8) & 0xff),
            b = static_cast<int>(rgb & 0xff);
  const double timeout = std::atof(argv[2]);
  ScreenReader screen;
  if (!screen.Open() || screen.Count(r, g, b) < 0) {
    std::printf("screen read failed\n");
    return 3;
  }
  // A clean screen first.
  for (int i = 0; !keep && i < 400 && screen.Count(r, g, b) >= kPatchSamples; ++i) SleepMs(5);

  const double start = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    if (const int null = open("/dev/null", O_RDWR); null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    execvp(program[0], program);
    _exit(127);
  }
  double shown = -1;
  bool readFailed = false;
  int exitStatus = -1;  // the program's, once it has ended
  while (NowMs() - start < timeout) {
    const int count = screen.Count(r, g, b);
    if (count < 0) {
      readFailed = true;
      break;
    }
    if (count >= kPatchSamples) {
      shown = NowMs() - start;
      break;
    }
    int status = 0;
    if (exitStatus < 0 && waitpid(child, &status, WNOHANG) == child) {
      exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      if (!keep) break;
    }
    SleepMs(5);
  }
  if (readFailed) {
    kill(-child, SIGKILL);
    if (exitStatus < 0) waitpid(child, nullptr, 0);
    std::printf("screen read failed\n");
    return 3;
  }
  if (keep) {
    if (exitStatus < 0) waitpid(child, nullptr, 0);  // a trigger ends by itself
    if (shown < 0) {
      std::printf("timeout\n");
      return 1;
    }
    std::printf("%.0f\n", shown);
    return 0;
  }
  if (shown < 0 && exitStatus >= 0) {
    std::printf("exited %d\n", exitStatus);
    return 1;
  }
  kill(-child, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(child, nullptr, WNOHANG) == child) break;
    if (i == 199) {
      kill(-child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    SleepMs(10);
  }
  for (int i = 0; i < 400 && screen.Count(r, g, b) >= kPatchSamples; ++i) SleepMs(5);
  if (shown < 0) {
    std::printf("timeout\n");
    return 1;
  }
  std::printf("%.0f\n", shown);
  return 0;
}
