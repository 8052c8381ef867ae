#include "generator/FrameFluxo.h"

#include <firebird/Interface.h>
#include <ibase.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include "platform/Exceptions.h"
#include "platform/FbClient.h"
#include "platform/FbStatement.h"
#include "platform/FbStatus.h"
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
              {
                  std::lock_guard lock(mutex_);
                  conexao_ = &conexao;
              }
              if (!parar_) {
                  plat::FbStatement st(conexao);
                  st.execute(sql);
                  if (st.next()) total_ = int(st.value(0).toLongLong());
                  st.close();
              }
              std::lock_guard lock(mutex_);
              conexao_ = nullptr;
          } catch (...) {
              std::lock_guard lock(mutex_);
              conexao_ = nullptr;
              total_ = -1;
          }
          terminou_ = true;
      }) {}

ContagemParalela::~ContagemParalela() {
    parar_ = true;
    while (!terminou_) {
        {
            std::lock_guard lock(mutex_);
            if (conexao_ && conexao_->attachment()) {
                plat::FbStatus st(conexao_->client().master());
                conexao_->attachment()->cancelOperation(st.get(), fb_cancel_raise);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    thread_.join();
}
