#pragma once
// The player on the session bus as org.mpris.MediaPlayer2.tandomo, for media
// keys and the desktop's sound widgets: the org.mpris.MediaPlayer2 and
// org.mpris.MediaPlayer2.Player interfaces at /org/mpris/MediaPlayer2. Every
// method goes to a hook, which the application connects to the commands the
// buttons use; the properties come from a snapshot that the service polls,
// announcing changes with PropertiesChanged and position jumps with Seeked.

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <string>

#include "core/media_keys/media_keys.h"

namespace tandomo {

struct MprisHooks {
  std::function<void()> Raise;
  std::function<void()> Quit;
  std::function<void()> PlayPause;
  std::function<void()> Play;
  std::function<void()> Pause;
  std::function<void()> Stop;
  std::function<void()> Next;
  std::function<void()> Previous;
  std::function<void(int64_t offsetUs)> Seek;
  std::function<void(int64_t positionUs)> SetPosition;    // for the current track
  std::function<void(const std::string& path)> OpenFile;  // a local file of OpenUri
  std::function<void(double volume)> SetVolume;           // 0..1
  std::function<MediaKeysSnapshot()> Snapshot;
};

inline constexpr const char* kMprisServiceName = "org.mpris.MediaPlayer2.tandomo";
inline constexpr const char* kMprisObjectPath = "/org/mpris/MediaPlayer2";

class MprisService : public QObject {
  Q_OBJECT

 public:
  explicit MprisService(MprisHooks hooks, QObject* parent = nullptr);
  ~MprisService() override;

  // Registers the object and the name on connection; false (and nothing
  // registered) when there is no bus or the name is taken.
  bool Register(QDBusConnection connection = QDBusConnection::sessionBus());
  bool Registered() const { return registered_; }

  // Compares the snapshot with the last one and sends what changed.
  void Refresh();

  const MprisHooks& hooks() const { return hooks_; }
  MediaKeysSnapshot Current() const;
  // Sends Seeked with the present position (after a Seek or SetPosition).
  void AnnounceSeek();

 private:
  MprisHooks hooks_;
  QDBusConnection connection_{QString()};
  bool registered_ = false;
  MediaKeysSnapshot last_;
  QElapsedTimer sinceLast_;
  QTimer poll_;
};

// org.mpris.MediaPlayer2
class MprisRootAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(bool CanQuit READ CanQuit)
  Q_PROPERTY(bool CanRaise READ CanRaise)
  Q_PROPERTY(bool HasTrackList READ HasTrackList)
  Q_PROPERTY(QString Identity READ Identity)
  Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
  Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
  Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)

 public:
  explicit MprisRootAdaptor(MprisService* service);
  bool CanQuit() const { return true; }
  bool CanRaise() const { return true; }
  bool HasTrackList() const { return false; }
  QString Identity() const { return QStringLiteral("Tandomo"); }
  QString DesktopEntry() const { return QStringLiteral("tandomo"); }
  QStringList SupportedUriSchemes() const { return {QStringLiteral("file")}; }
  QStringList SupportedMimeTypes() const;

 public Q_SLOTS:
  void Raise();
  void Quit();

 private:
  MprisService* service_;
};

// org.mpris.MediaPlayer2.Player
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
  Q_PROPERTY(QString LoopStatus READ LoopStatus)
  Q_PROPERTY(double Rate READ Rate WRITE SetRate)
  Q_PROPERTY(bool Shuffle READ Shuffle)
  Q_PROPERTY(QVariantMap Metadata READ Metadata)
  Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
  Q_PROPERTY(qlonglong Position READ Position)
  Q_PROPERTY(double MinimumRate READ MinimumRate)
  Q_PROPERTY(double MaximumRate READ MaximumRate)
  Q_PROPERTY(bool CanGoNext READ CanGoNext)
  Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
  Q_PROPERTY(bool CanPlay READ CanPlay)
  Q_PROPERTY(bool CanPause READ CanPause)
  Q_PROPERTY(bool CanSeek READ CanSeek)
  Q_PROPERTY(bool CanControl READ CanControl)

 public:
  explicit MprisPlayerAdaptor(MprisService* service);
  QString PlaybackStatus() const;
  QString LoopStatus() const { return QStringLiteral("Playlist"); }
  double Rate() const { return service_->Current().Rate; }
  // The speed changes only in the player's own steps.
  void SetRate(double) {}
  bool Shuffle() const { return false; }
  QVariantMap Metadata() const;
  double Volume() const { return service_->Current().Volume; }
  void SetVolume(double volume);
  qlonglong Position() const { return service_->Current().PositionUs; }
  double MinimumRate() const { return 0.5; }
  double MaximumRate() const { return 2.0; }
  bool CanGoNext() const { return service_->Current().CanGoNext; }
  bool CanGoPrevious() const { return service_->Current().CanGoPrevious; }
  bool CanPlay() const { return service_->Current().CanPlay; }
  bool CanPause() const { return service_->Current().CanPause; }
  bool CanSeek() const { return service_->Current().CanSeek; }
  bool CanControl() const { return true; }

  // The D-Bus form of a snapshot's metadata.
  static QVariantMap MetadataOf(const MediaKeysSnapshot& snapshot);

 public Q_SLOTS:
  void Next();
  void Previous();
  void Pause();
  void PlayPause();
  void Stop();
  void Play();
  void Seek(qlonglong offset);
  void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
  void OpenUri(const QString& uri);

 Q_SIGNALS:
  void Seeked(qlonglong position);

 private:
  MprisService* service_;
};

}  // namespace tandomo
