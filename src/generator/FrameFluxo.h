#pragma once
// What the producer frame keeps while a file streams: the layout written as its records are
// posted, and the count of a forward-only query's rows for the per-file bar.
#include <QString>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "generator/CourtXml.h"
#include "platform/FbConnection.h"

namespace plat {
class RecordSet;
}

// A layout whose posted records go straight into its court file (a temporary file until
// salvarArquivo puts it in place). The first write error is kept and the rest of the file
// ignored: the writer's message comes when the file is saved, as for a file written whole.
class ArquivoSequencial {
public:
    ArquivoSequencial(const QString& pasta, const QString& nomeArquivo, plat::RecordSet& layout);
    ~ArquivoSequencial();

    plat::RecordSet& layout() const { return layout_; }
    const QString& elemento() const { return arquivo_.elemento(); }
    // False, with the error's text, when the file could not be written.
    bool concluir(const QString& caminho, QString* erro);

private:
    void registro(const std::vector<QVariant>& valores);

    plat::RecordSet& layout_;
    ArquivoCorte arquivo_;
    QString erro_;
};

// The number of rows a query gives, counted on a connection and a thread of their own while
// the rows are read forward only; -1 until known, and when the count failed. The count is
// never cancelled (the client does not stand a cancel racing the end of a statement on an
// attachment about to close): a file that ends first leaves it to finish, and the destructor
// waits for it.
class ContagemParalela {
public:
    // The statement counting a query's rows: the query's own last ORDER BY dropped (the order
    // does not change the count, and the engine would sort every row before counting), and
    // restricted to the listed entities when `entidades` is not empty.
    static QString sql(const QString& consulta, const QString& entidades = {});

    ContagemParalela(const plat::FbConnectionParams& params, const QString& sql);
    ~ContagemParalela();
    int total() const { return total_; }
    bool terminou() const { return terminou_; }

private:
    std::atomic<int> total_{-1};
    std::atomic<bool> terminou_{false};
    std::thread thread_;
};
