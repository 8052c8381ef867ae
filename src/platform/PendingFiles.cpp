#include "platform/PendingFiles.h"

#include <limits.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace plat::pendingFiles {

namespace {

// Free; reserved while its file is created; holding the file's name; taken by the process end.
enum Estado : int { Livre, Criando, Registrado, Tomado };

constexpr int kSlots = 16;
// How long the process end waits for files being created (a creation is a single call).
constexpr int kEsperaCriacaoMs = 200;

struct Slot {
    std::atomic<int> estado{Livre};
    char caminho[PATH_MAX];
};

Slot slots[kSlots];

}  // namespace

int reserve() {
    for (int i = 0; i < kSlots; ++i) {
        int livre = Livre;
        if (slots[i].estado.compare_exchange_strong(livre, Criando)) return i;
    }
    return -1;
}

bool fill(int slot, const char* path) {
    if (slot < 0) return false;
    if (!path || std::strlen(path) >= PATH_MAX) {
        slots[slot].estado.store(Livre);
        return false;
    }
    std::strcpy(slots[slot].caminho, path);
    slots[slot].estado.store(Registrado);
    return true;
}

bool release(int slot) {
    if (slot < 0) return true;
    int registrado = Registrado;
    return slots[slot].estado.compare_exchange_strong(registrado, Livre);
}

void removeAll() {
    const timespec ms{0, 1000000};
    for (int espera = 0; espera < kEsperaCriacaoMs; ++espera) {
        bool criando = false;
        for (const Slot& s : slots) criando = criando || s.estado.load() == Criando;
        if (!criando) break;
        ::nanosleep(&ms, nullptr);
    }
    for (Slot& s : slots) {
        int registrado = Registrado;
        if (s.estado.compare_exchange_strong(registrado, Tomado)) ::unlink(s.caminho);
    }
}

}  // namespace plat::pendingFiles
