/*
 * Keeps one Firebird client per library name for the life of the process. forLibrary turns the
 * name into a key, empty for the system client, and returns the cached client when there is one.
 * Otherwise it ensures the lock folder, takes the master interface from the linked client or from
 * a library opened at run time, and caches the result. canLoad turns forLibrary's exceptions into
 * false.
 */
#include "platform/FbClient.h"

#include <dlfcn.h>
#include <firebird/Interface.h>

#include <map>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/MotivoDoSistema.h"
#include "platform/UserFolders.h"

namespace plat {

namespace {

using MasterEntry = Firebird::IMaster* (*)();

// Entries are never removed, so the references forLibrary hands out stay valid.
std::map<QString, std::unique_ptr<FbClient>>& clients() {
    static std::map<QString, std::unique_ptr<FbClient>> all;
    return all;
}

// The entry point of a library, or an error text.
MasterEntry loadEntry(const QString& path, QString* error) {
    // RTLD_NOW resolves every symbol at load, so a broken library fails here rather than on a
    // later call; RTLD_LOCAL keeps its symbols apart from the linked client's.
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *error = textoDoSistema(dlerror());
        return nullptr;
    }
    auto entry = reinterpret_cast<MasterEntry>(dlsym(handle, "fb_get_master_interface"));
    if (!entry) *error = QStringLiteral("%1: fb_get_master_interface não encontrada").arg(path);
    return entry;
}

}  // namespace

bool FbClient::isSystemClient(const QString& libraryName) {
    const QString name = libraryName.trimmed();
    return name.isEmpty() || name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive);
}

FbClient::FbClient(Firebird::IMaster* master)
    : master_(master), provider_(master->getDispatcher()) {}

Firebird::IUtil* FbClient::util() const {
    return master_->getUtilInterface();
}

FbClient& FbClient::forLibrary(const QString& libraryName) {
    // "", "fbclient.dll" and " X.DLL " all map to the empty key, so they share one client.
    const QString key = isSystemClient(libraryName) ? QString() : libraryName.trimmed();
    auto& all = clients();
    auto it = all.find(key);
    if (it != all.end()) return *it->second;
    // Without a lock folder of the user's the engine would take /tmp/firebird.
    if (const QString problema = ensureFbLockFolder(); !problema.isEmpty())
        throw Exception(problema);
    Firebird::IMaster* master = nullptr;
    if (key.isEmpty()) {
        master = Firebird::fb_get_master_interface();
    } else {
        QString error;
        MasterEntry entry = loadEntry(key, &error);
        if (!entry) throw Exception(error);
        master = entry();
    }
    auto client = std::unique_ptr<FbClient>(new FbClient(master));
    FbClient& ref = *client;
    all.emplace(key, std::move(client));
    return ref;
}

// A successful check leaves the client loaded and cached, so a later forLibrary returns it at
// once.
bool FbClient::canLoad(const QString& libraryName) {
    try {
        forLibrary(libraryName);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace plat
