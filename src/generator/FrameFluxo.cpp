#include "generator/FrameFluxo.h"

#include <sys/resource.h>
#include <unistd.h>

#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"

ArquivoSequencial::ArquivoSequencial(const QString& pasta, const QString& nomeArquivo,
                                     plat::RecordSet& layout)
    : layout_(layout), arquivo_(pasta, nomeArquivo, layout.fieldDefs()) {
    layout_.setPostSink([this](const std::vector<QVariant>& valores) { registro(valores); });
}

ArquivoSequencial::~ArquivoSequencial() {
    if (layout_.hasPostSink()) layout_.setPostSink(nullptr);
}

void ArquivoSequencial::registro(const std::vector<QVariant>& valores) {
    if (!erro_.isEmpty()) return;
    try {
        arquivo_.registro(valores);
    } catch (const plat::Exception& e) {
        erro_ = e.message();
    }
}

bool ArquivoSequencial::concluir(const QString& caminho, QString* erro) {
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

ContagemParalela::ContagemParalela(const plat::FbConnectionParams& params, const QString& sql)
    : thread_([this, params, sql] {
          // Behind the rows themselves: on a busy machine the count waits, not the file.
          setpriority(PRIO_PROCESS, pid_t(gettid()), 10);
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
          terminou_ = true;
      }) {}

ContagemParalela::~ContagemParalela() {
    thread_.join();
}
