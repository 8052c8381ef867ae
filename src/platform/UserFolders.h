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

// The folder the embedded engine keeps its locks in when FIREBIRD_LOCK is not set:
// novra/firebird in the user's runtime folder (XDG_RUNTIME_DIR, when it is a folder of the
// user's that only the user may write), else in the user's cache folder; made when missing.
// Empty when neither can be used.
QString defaultFbLockFolder();

// Points FIREBIRD_LOCK at defaultFbLockFolder() unless it is set (a folder the user chose is
// kept). The engine takes its lock folder at the first attachment and keeps it for the life
// of the process, so this runs before it (the client calls it before it is first used; the
// program at its start, before any thread).
void ensureFbLockFolder();

// Points XDG_RUNTIME_DIR at novra/runtime of the user's cache folder when it is not set (a
// session opened with su has none): the toolkit would make /tmp/runtime-<user> otherwise, a
// folder of /tmp left behind. Before the application object.
void ensureUserRuntimeFolder();

}  // namespace plat
