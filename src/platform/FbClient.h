#pragma once
// The Firebird client library. The settings name a Windows DLL; an empty name or one ending in
// ".dll" means the system's client (linked into the program), any other name is the path of a
// client library loaded at run time. Loaded libraries stay loaded for the life of the process:
// the client does not survive being unloaded.
#include <QString>

namespace Firebird {
class IMaster;
class IProvider;
class IUtil;
}  // namespace Firebird

namespace plat {

class FbClient {
public:
    // The client for a library name as the settings give it. Raises plat::Exception with the
    // loader's text when the library cannot be loaded or has no Firebird entry point. The
    // first call points the engine's lock folder at a folder of the user's (ensureFbLockFolder)
    // and raises its message where there is none.
    static FbClient& forLibrary(const QString& libraryName);
    // True when forLibrary would succeed.
    static bool canLoad(const QString& libraryName);
    // True when the name means the system's client.
    static bool isSystemClient(const QString& libraryName);

    Firebird::IMaster* master() const { return master_; }
    Firebird::IUtil* util() const;
    // The dispatcher: routes "server:path" to a server and plain paths to the embedded engine.
    Firebird::IProvider* provider() const { return provider_; }

private:
    explicit FbClient(Firebird::IMaster* master);
    Firebird::IMaster* master_;
    Firebird::IProvider* provider_;
};

}  // namespace plat
