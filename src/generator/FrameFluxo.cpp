/*
 * ArquivoSequencial attaches itself as the post sink of a layout RecordSet. Each posted record is
 * then written to its ArquivoCorte as it arrives, and concluir either finishes the file at a path
 * or hands back the first error. ordenacaoFinal scans a query for its top-level trailing ORDER BY,
 * so ContagemParalela::sql can wrap the rest in a COUNT(*). ContagemParalela runs that count on a
 * thread and connection of its own. It publishes the result through atomics that the producer can
 * poll while it reads rows.
 */
#include "generator/FrameFluxo.h"

#include <sys/resource.h>
#include <unistd.h>

#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"

// `arquivo_` is built from the layout's field definitions, so the file's columns follow the layout
// as it is when this object is constructed.
ArquivoSequencial::ArquivoSequencial(const QString& pasta, const QString& nomeArquivo,
                                     plat::RecordSet& layout)
    : layout_(layout), arquivo_(pasta, nomeArquivo, layout.fieldDefs()) {
    // From here on every record posted to the layout is passed to registro.
    layout_.setPostSink([this](const std::vector<QVariant>& valores) { registro(valores); });
}

ArquivoSequencial::~ArquivoSequencial() {
    // Detaches the sink so the layout cannot call back into this object once it is destroyed.
    if (layout_.hasPostSink()) layout_.setPostSink(nullptr);
}

void ArquivoSequencial::registro(const std::vector<QVariant>& valores) {
    // After the first failure later records are dropped, so the error message kept is always the
    // first one.
    if (!erro_.isEmpty()) return;
    try {
        arquivo_.registro(valores);
    } catch (const plat::Exception& e) {
        erro_ = e.message();
    }
}

bool ArquivoSequencial::concluir(const QString& caminho, QString* erro) {
    // A write error recorded earlier skips finishing the file, and that error is reported instead.
    if (erro_.isEmpty()) {
        try {
            arquivo_.concluir(caminho);
            return true;
        } catch (const plat::Exception& e) {
            erro_ = e.message();
        }
    }
    *erro = erro_;
    return false;
}

namespace {

// Letters, digits, '_' and '$' count as part of an identifier when testing word boundaries.
bool letraDeNome(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Where the word starts at `i` (in any case) as a whole word.
bool palavraEm(const QString& sql, qsizetype i, QLatin1StringView palavra) {
    // The word must not be preceded by an identifier character, so "XORDER" does not match ORDER.
    if (i > 0 && letraDeNome(sql[i - 1])) return false;
    const qsizetype fim = i + palavra.size();
    // The word must fit in the string and not run into another identifier character, so "ORDERS"
    // does not match ORDER.
    if (fim > sql.size() || (fim < sql.size() && letraDeNome(sql[fim]))) return false;
    return QStringView(sql).mid(i, palavra.size()).compare(palavra, Qt::CaseInsensitive) == 0;
}

// Where the statement's own last ORDER BY starts (outside parentheses, literals, quoted names
// and comments), or -1 when it has none or a ROWS, OFFSET or FETCH after it limits the rows.
qsizetype ordenacaoFinal(const QString& sql) {
    // `ordem` keeps the latest top-level ORDER BY, and `limita` tells whether a row-limiting
    // keyword came after it.
    qsizetype ordem = -1;
    bool limita = false;
    int nivel = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Literals and quoted names are skipped whole. An unterminated quote makes the statement
        // unreadable, so no ORDER BY is reported.
        if (c == u'\'' || c == u'"') {
            const qsizetype fecha = sql.indexOf(c, i + 1);
            if (fecha < 0) return -1;
            i = fecha;  // a doubled quote reads as two literals in a row: the same skip
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            // A line comment runs to the newline. With none left, it reaches the end of the
            // statement and the scan stops.
            i = sql.indexOf(u'\n', i);
            if (i < 0) break;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            i = sql.indexOf(QLatin1StringView("*/"), i + 2);
            if (i < 0) return -1;
            ++i;
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (nivel == 0 && palavraEm(sql, i, QLatin1StringView("ORDER"))) {
            qsizetype j = i + 5;
            while (j < sql.size() && sql[j].isSpace()) ++j;
            if (palavraEm(sql, j, QLatin1StringView("BY"))) {
                ordem = i;
                limita = false;
            }
        } else if (nivel == 0 && ordem >= 0 &&
                   (palavraEm(sql, i, QLatin1StringView("ROWS")) ||
                    palavraEm(sql, i, QLatin1StringView("OFFSET")) ||
                    palavraEm(sql, i, QLatin1StringView("FETCH")))) {
            // Example: "SELECT * FROM T ORDER BY NOME ROWS 10" gives -1, because dropping the
            // ORDER BY would also drop the limit. A later top-level ORDER BY clears `limita`
            // again.
            limita = true;
        }
    }
    return limita ? -1 : ordem;
}

}  // namespace

QString ContagemParalela::sql(const QString& consulta, const QString& entidades) {
    const qsizetype ordem = ordenacaoFinal(consulta);
    // Example: "SELECT * FROM T ORDER BY NOME" becomes "SELECT COUNT(*) FROM (SELECT * FROM T )
    // Q".
    QString contar = QStringLiteral("SELECT COUNT(*) FROM (") +
                     (ordem < 0 ? consulta : consulta.left(ordem)) + QStringLiteral(") Q");
    // The filter needs the query to return an EMPRESA column. `entidades` is inserted verbatim as
    // the IN list.
    if (!entidades.isEmpty()) contar += QStringLiteral(" WHERE Q.EMPRESA IN (") + entidades + u')';
    return contar;
}

// The lambda captures `params` and `sql` by value, so the thread never depends on the caller's
// arguments. `thread_` is declared after both atomics, so they are initialised before the thread
// starts.
ContagemParalela::ContagemParalela(const plat::FbConnectionParams& params, const QString& sql)
    : thread_([this, params, sql] {
          // Behind the rows themselves: on a busy machine the count waits, not the file.
          setpriority(PRIO_PROCESS, pid_t(gettid()), 10);
          // Any exception, from the connection or the statement, turns into a total of -1. A
          // result with no row also leaves -1.
          try {
              plat::FbConnection conexao(params);
              conexao.open();
              plat::FbStatement st(conexao);
              st.execute(sql);
              if (st.next()) total_ = int(st.value(0).toLongLong());
              st.close();
          } catch (...) {
              total_ = -1;
          }
          // Set after `total_`. A reader that sees `terminou_` true therefore also sees the final
          // total, because both atomics use sequentially consistent order.
          terminou_ = true;
      }) {}

ContagemParalela::~ContagemParalela() {
    // Blocks until the count finishes. The atomics must outlive the thread, and nothing cancels
    // the statement.
    thread_.join();
}
