// The player's tray under Wayland with a StatusNotifierItem host on the
// session bus (played by the test, as a desktop's panel would be): the
// player registers its item, the item hands the host its menu (a Wayland
// client cannot open a menu at the pointer, the host has to), the menu holds
// the tray's items in the player's language with "Stick Playlist" greyed, and
// the host's click on "Exit" ends the player.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/cannot_run.h"
#include "support/player_process.h"
#include "support/private_weston.h"
#include "support/qt/played_bus_service.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

// Plays the panel's side of a tray on the session bus against a real player process. PlayedWatcher
// answers the player's registration, and the recorded call gives the bus name under which the item
// is asked for its menu path, then for its menu layout. The layout is flattened into MenuItem
// records, checked by label, and the id of the exit entry is sent back as a click. The fixture
// owns the child process: StartPlayer forks it, Ended reaps it, and TearDown kills whatever is
// still running.
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherXml = QStringLiteral(
    "<node><interface name=\"org.kde.StatusNotifierWatcher\">"
    "<method name=\"RegisterStatusNotifierItem\"><arg type=\"s\" direction=\"in\"/></method>"
    "<method name=\"RegisterStatusNotifierHost\"><arg type=\"s\" direction=\"in\"/></method>"
    "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
    "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
    "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
    "</interface></node>");

// A desktop panel's watcher with its host registered.
std::unique_ptr<test::PlayedBusService> PlayedWatcher() {
  return std::make_unique<test::PlayedBusService>(
      QStringList{kWatcher}, kWatcherPath, [](const QDBusMessage& call) {
        // The introspection answer describes the interface whose calls and properties are served
        // below.
        if (call.member() == "Introspect") return call.createReply(kWatcherXml);
        if (call.interface() == "org.freedesktop.DBus.Properties" && call.member() == "Get") {
          // Get carries the interface name first and the property name second, so index 1 is the
          // one to read.
          const QString name = call.arguments().value(1).toString();
          if (name == "IsStatusNotifierHostRegistered")
            return call.createReply(QVariant::fromValue(QDBusVariant(true)));
          if (name == "ProtocolVersion")
            return call.createReply(QVariant::fromValue(QDBusVariant(0)));
          return call.createReply(QVariant::fromValue(QDBusVariant(QStringList())));
        }
        // Everything else, RegisterStatusNotifierItem included, gets an empty reply; the test
        // reads the registration from the service's record of calls.
        return call.createReply();
      });
}

struct MenuItem {
  int Id = 0;
  QString Label;
  bool Enabled = true;
};

// The items of a com.canonical.dbusmenu layout, (ia{sv}av), depth first.
void ReadLayout(const QDBusArgument& layout, std::vector<MenuItem>& items) {
  // The reads follow the signature strictly, since each one moves the argument's cursor: id,
  // property map, then the array of children. A root with children A and B, where A has a child C,
  // gives root, A, C, B.
  int id = 0;
  QVariantMap properties;
  layout.beginStructure();
  layout >> id >> properties;
  // An absent "enabled" counts as true, because a dbusmenu server may leave out properties that
  // have their default value. An absent label becomes an empty string, so the root is listed too.
  items.push_back({id, properties.value(QStringLiteral("label")).toString(),
                   properties.value(QStringLiteral("enabled"), true).toBool()});
  layout.beginArray();
  while (!layout.atEnd()) {
    // Each child comes wrapped in a variant that holds the same structure again, hence the
    // recursion on the unwrapped argument.
    QDBusVariant child;
    layout >> child;
    ReadLayout(qvariant_cast<QDBusArgument>(child.variant()), items);
  }
  layout.endArray();
  layout.endStructure();
}

class TrayHostUnderWaylandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "wayland" || test::PrivateWeston::Current() == nullptr)
      TANDOMO_CANNOT_RUN("no weston of our own");
    if (!QDBusConnection::sessionBus().isConnected())
      TANDOMO_CANNOT_RUN("no session bus of our own");
    if (const std::string why =
            test::WhyWaylandPlayerTestsCannotRun(home_.dir().path(), {"video.mp4"});
        !why.empty())
      TANDOMO_CANNOT_RUN(why);
    folder_ = std::make_unique<test::PlayerFolder>(home_.dir().path(), TANDOMO_PLAYER_PATH);
    ASSERT_TRUE(test::PresetThisVersion());
  }

  void TearDown() override {
    // The check for a pid above zero must come first: kill with -1 would signal every process the
    // user may signal. Ended then covers a player that has already exited, and it reaps that one
    // itself.
    if (player_ <= 0 || Ended()) return;
    ::kill(player_, SIGKILL);
    // The blocking wait after SIGKILL leaves no zombie, and the player is gone before the members
    // holding its folder are destroyed.
    int status = 0;
    ::waitpid(player_, &status, 0);
  }

  // The player on Qt's Wayland platform, on the tests' weston and bus.
  void StartPlayer() {
    // The child changes only its own copy of the environment and inherits the rest, the session
    // bus address among it. If exec fails it leaves with 127 through _exit, without running the
    // test program's exit handlers.
    player_ = ::fork();
    if (player_ == 0) {
      ::setenv("QT_QPA_PLATFORM", "wayland", 1);
      ::unsetenv("DISPLAY");
      std::freopen("/dev/null", "w", stdout);
      ::execl(folder_->program().c_str(), folder_->program().c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }

  bool Ended() {
    int status = 0;
    // With WNOHANG the result is 0 while the player runs, which reads as not ended. Once reaped,
    // the pid is forgotten so that TearDown cannot signal a number the system has given to another
    // process.
    if (::waitpid(player_, &status, WNOHANG) != player_) return false;
    player_ = -1;
    return true;
  }

  // Gives nothing on an error reply, an empty reply or no answer within 5 seconds, so callers can
  // simply ask again.
  std::optional<QVariant> ItemProperty(const QString& service, const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
      return std::nullopt;
    return qvariant_cast<QDBusVariant>(reply.arguments()[0]).variant();
  }

  std::vector<MenuItem> Menu(const QString& service, const QString& path) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
    // Parent 0 is the root, depth -1 asks for all levels, and the empty list asks for all
    // properties.
    get << 0 << -1 << QStringList();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
    std::vector<MenuItem> items;
    // A good reply has two arguments, the layout's revision and the layout. Anything else leaves
    // the list empty, which the caller's wait treats as not ready yet.
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 2)
      ReadLayout(qvariant_cast<QDBusArgument>(reply.arguments()[1]), items);
    return items;
  }

  test::ScopedXdgHome home_;
  std::unique_ptr<test::PlayerFolder> folder_;
  pid_t player_ = -1;
};

// The pointer goes into the caller's vector and holds only until that vector is changed or
// assigned anew.
const MenuItem* Find(const std::vector<MenuItem>& items, const QString& label) {
  for (const MenuItem& item : items)
    if (item.Label == label) return &item;
  return nullptr;
}

TEST_F(TrayHostUnderWaylandTest, TheHostGetsTheMenuAndItsExitEndsThePlayer) {
  // The watcher has to be on the bus before the player starts, so that the player finds a host
  // from the beginning.
  const std::unique_ptr<test::PlayedBusService> watcher = PlayedWatcher();
  ASSERT_TRUE(watcher->ok()) << "the played watcher did not get onto the bus";
  StartPlayer();

  QString item;
  ASSERT_TRUE(test::WaitFor([&] {
    const std::vector<test::BusCall> registered =
        watcher->CallsOf(QStringLiteral("RegisterStatusNotifierItem"));
    if (registered.empty() || registered[0].Arguments.isEmpty()) return false;
    item = registered[0].Arguments[0].toString();
    return true;
  })) << "the player registered no tray item";

  std::optional<QVariant> menuPath;
  ASSERT_TRUE(test::WaitFor([&] {
    menuPath = ItemProperty(item, QStringLiteral("Menu"));
    // A reply alone is not enough: this path stands for an item without a menu, so the wait goes
    // on until a real one appears.
    return menuPath.has_value() &&
           qvariant_cast<QDBusObjectPath>(*menuPath).path() != "/NO_DBUSMENU";
  })) << "the tray item hands the host no menu";
  const QString path = qvariant_cast<QDBusObjectPath>(*menuPath).path();

  // The player's language at a first run is Russian.
  std::vector<MenuItem> items;
  ASSERT_TRUE(test::WaitFor([&] {
    items = Menu(item, path);
    return Find(items, QStringLiteral("Выйти")) != nullptr;
  })) << items.size()
      << " items, no \"Выйти\"";
  const MenuItem* playlist = Find(items, QStringLiteral("Видимость Плейлиста"));
  ASSERT_NE(playlist, nullptr);
  EXPECT_TRUE(playlist->Enabled);
  // No docking where the compositor places the windows.
  const MenuItem* stick = Find(items, QStringLiteral("Приклеить плейлист"));
  ASSERT_NE(stick, nullptr);
  EXPECT_FALSE(stick->Enabled);

  // The host's click on "Exit".
  QDBusMessage click = QDBusMessage::createMethodCall(
      item, path, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
  // The arguments are the item's id, the event's name, its data and a timestamp. Their D-Bus types
  // count, so the timestamp must be unsigned.
  click << Find(items, QStringLiteral("Выйти"))->Id << QStringLiteral("clicked")
        << QVariant::fromValue(QDBusVariant(0)) << 0u;
  // No reply is waited for, as the player may be gone before it could send one.
  QDBusConnection::sessionBus().call(click, QDBus::NoBlock);
  EXPECT_TRUE(test::WaitFor([&] { return Ended(); })) << "the player did not end";
}

}  // namespace
}  // namespace tandomo
