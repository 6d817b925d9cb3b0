#pragma once
// Loading a client library by its full path, as the system's loader does: a handle of 32 or more
// for a loaded library, a code below 32 for a failure (2 the file is missing, 11 it is no library
// this system can load). On this platform the only libraries that load are those of the running
// stand-in servers: a stand-in writes its library file with a stamp of its own, and the loader
// knows the library by that stamp. The same class serves the tests.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class IDbx;

// First line of a stand-in library file, followed by a blank and the library's stamp.
inline constexpr char kStandinLibraryMagic[] = "VELMORA-STANDIN-LIBRARY";

class ILibraryLoader {
 public:
  virtual ~ILibraryLoader() = default;
  // LoadLibrary by full path: a handle (32 or more) or a failure code (below 32).
  virtual qint32 LoadLibrary(const QString& path) = 0;
  // FreeLibrary; false for a handle that is not loaded.
  virtual bool FreeLibrary(qint32 handle) = 0;
  // The DBX entry points of a loaded library; nullptr when the handle is not loaded or the
  // library has none.
  virtual IDbx* DbxEntryPoints(qint32 handle) = 0;
};

class StandinLibraryLoader : public ILibraryLoader {
 public:
  static constexpr qint32 kFileNotFound = 2;
  static constexpr qint32 kBadFormat = 11;

  // A stand-in server offers its library under a stamp; its library file holds the magic line.
  void Offer(const QString& stamp, std::shared_ptr<IDbx> dbx);
  // The server went away: its library no longer loads. A library loaded before stays loaded;
  // its calls reach the stopped server, which refuses them.
  void Withdraw(const QString& stamp);
  // Writes a library file that loads as the library of the stamp.
  static bool WriteLibraryFile(const QString& path, const QString& stamp);

  qint32 LoadLibrary(const QString& path) override;
  bool FreeLibrary(qint32 handle) override;
  IDbx* DbxEntryPoints(qint32 handle) override;

  // Tests: the code the next load returns instead of loading.
  std::optional<qint32> failNextLoad;
  // Paths loaded and handles freed, in order.
  QStringList loads;
  QList<qint32> frees;
  // Handles loaded now.
  QList<qint32> LoadedHandles() const { return loaded_.keys(); }

 private:
  QHash<QString, std::shared_ptr<IDbx>> offered_;
  QMap<qint32, std::shared_ptr<IDbx>> loaded_;
  qint32 nextHandle_ = 0x10000000;
};
