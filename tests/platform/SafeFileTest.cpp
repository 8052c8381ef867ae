// The careful save replaces a file only once the new one is whole; a dropped save leaves
// nothing; a replaced file keeps its permissions, and a link keeps pointing at it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/SafeFile.h"

namespace {

QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SafeFile, ReplacesOnlyWhenCommittedKeepingPermissionsAndLinks) {
    QTemporaryDir dir;
    const QString alvo = dir.path() + QStringLiteral("/NOVRAPARAM.INI");
    const QString link = dir.path() + QStringLiteral("/atalho.ini");
    plat::SafeFile::save(alvo, "antigo");
    QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(alvo, link));

    {
        plat::SafeFile f(link);
        f.write("novo, ainda não gravado");
        EXPECT_EQ(conteudo(alvo), "antigo");
    }  // dropped
    EXPECT_EQ(conteudo(alvo), "antigo");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    plat::SafeFile::save(link, "novo");
    EXPECT_EQ(conteudo(alvo), "novo");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    const auto dono = QFile::ReadOwner | QFile::WriteOwner;
    EXPECT_EQ(QFile::permissions(alvo) & (dono | QFile::ReadGroup | QFile::ReadOther), dono);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
