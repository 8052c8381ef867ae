/*
 * Checks the message helpers against scripted dialogs, which record each box shown and hand out
 * the answers queued for questions.
 */
#include <gtest/gtest.h>

#include "core/Mensagens.h"
#include "support/ScriptedDialogs.h"

namespace {

TEST(Mensagens, TypesButtonsAndResults) {
    testsupport::ScriptedDialogs d;
    Mensagem(QStringLiteral("um"), plat::MsgDlgType::Information, plat::mbOKCancel);
    MensagemOK(QStringLiteral("dois"), plat::MsgDlgType::Warning);
    // The one queued answer goes to the next question; the question after it, with none left,
    // returns Yes.
    d.answer(plat::mrNo);
    EXPECT_EQ(Pergunta(QStringLiteral("três?"), plat::MsgDlgType::Confirmation, plat::mbYesNo,
                       plat::mbYes),
              plat::mrNo);
    EXPECT_EQ(Pergunta(QStringLiteral("quatro?"), plat::MsgDlgType::Confirmation, plat::mbYesNo,
                       plat::mbYes),
              plat::mrYes);

    const auto& r = d.records();
    ASSERT_EQ(r.size(), 4u);
    // The caption follows the box type: Information, Warning and Confirmation give their own
    // Portuguese titles, and MensagemOK offers the OK button alone.
    EXPECT_EQ(r[0].caption, QString::fromUtf8("Informação"));
    EXPECT_EQ(r[0].buttons, plat::mbOKCancel);
    EXPECT_EQ(r[0].defaultButton, 0u);
    EXPECT_EQ(r[1].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(r[1].icon, plat::MsgIcon::Warning);
    EXPECT_EQ(r[1].buttons, plat::mbOK);
    EXPECT_EQ(r[2].caption, QStringLiteral("Confirme"));
    EXPECT_EQ(r[2].buttons, plat::mbYesNo);
    EXPECT_EQ(r[2].defaultButton, unsigned(plat::mbYes));
}

}  // namespace
