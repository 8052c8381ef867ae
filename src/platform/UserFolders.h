#pragma once
// Folders of the user's own. The embedded engine's lock folder and the generator's debug
// copies must never be one folder of /tmp shared by every user: a folder that another user
// made first (the server package makes /tmp/firebird for its own user) stops the program, and
// what is written there is not the user's alone.
#include <QString>

namespace plat {

// Makes the folder and its missing parents (mode 0700) and checks that it is a folder, not a
// link, that belongs to this user; access by group and others is removed from it. Returns the
// reason, in Portuguese, why it cannot be used, or the empty text.
QString makePrivateFolder(const QString& path);

// The user's cache folder (XDG_CACHE_HOME when it is an absolute path, else ~/.cache), with
// no trailing "/".
QString userCacheFolder();

// True for a runtime folder as the XDG rules and Qt take it: an absolute path naming a folder,
// not a link, owned by this user with mode 0700.
bool isUserRuntimeFolder(const QString& path);

// Points FIREBIRD_LOCK, unless it is set, at novra/firebird in the user's runtime folder
// (XDG_RUNTIME_DIR, when isUserRuntimeFolder) or else in the user's cache folder, made when
// missing (makePrivateFolder). A FIREBIRD_LOCK the user set is kept, and checked as the engine
// uses it. Returns, when no folder can be had, the message that ends the program (naming each
// folder tried and why it cannot be used), else the empty text; FIREBIRD_LOCK is then left as
// it was, and the engine must not be used: unset, it would fall back to /tmp/firebird. The
// engine takes its lock folder at the first attachment and keeps it for the life of the
// process, so this runs before it (the client calls it before it is first used). Done once
// per process.
QString ensureFbLockFolder();

// The folder set-up of the program and the headless runner, before the application object
// and before any thread (both read the environment): a XDG_RUNTIME_DIR that is not the user's
// alone is dropped (a session opened with su has another user's, or none), the lock folder is
// chosen (ensureFbLockFolder, whose message it returns), and then XDG_RUNTIME_DIR, when
// unset, names novra/runtime of the cache folder: Qt would make /tmp/runtime-<user> otherwise,
// a folder of /tmp left behind. The lock folder comes first, so that it is never put in the
// stand-in.
QString prepareUserFolders();

}  // namespace plat
