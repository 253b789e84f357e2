/*
 * Checks where the role password comes from: an environment variable first, then the [library]
 * section of a settings file named by another variable, and otherwise an empty string. The
 * environment belongs to the whole process, so the fixture saves and clears both variables before
 * each test and restores them afterwards. Tests then write a temporary settings file, set a
 * variable, or do neither, and call SenhaDoPapel().
 */
#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include "forms/SenhaPapel.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

// Each test sets the two variables itself; what the run had comes back after.
class SenhaPapel : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        senha_ = Guarda("VELMORO_ROLE_PASSWORD");
        arquivo_ = Guarda("VELMORO_SETTINGS");
    }
    void TearDown() override
    {
        Repoe("VELMORO_ROLE_PASSWORD", senha_);
        Repoe("VELMORO_SETTINGS", arquivo_);
    }

    // A settings file with `texto`, named by VELMORO_SETTINGS.
    void Configuracao(const QByteArray& texto)
    {
        const QString nome = pasta_.filePath(QStringLiteral("velmoro.ini"));
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
        f.close();
        qputenv("VELMORO_SETTINGS", nome.toLocal8Bit());
    }

    // A new directory for each test, deleted with the fixture, so no settings file survives into
    // the next one.
    QTemporaryDir pasta_;

private:
    // Returns the old value and unsets the variable in one step. An empty optional means it was
    // not set at all, which differs from being set to an empty text.
    static std::optional<QByteArray> Guarda(const char* nome)
    {
        std::optional<QByteArray> valor;
        if (qEnvironmentVariableIsSet(nome))
            valor = qgetenv(nome);
        qunsetenv(nome);
        return valor;
    }
    static void Repoe(const char* nome, const std::optional<QByteArray>& valor)
    {
        // A variable that was absent is removed again, not left behind with an empty value.
        if (valor)
            qputenv(nome, *valor);
        else
            qunsetenv(nome);
    }

    std::optional<QByteArray> senha_;
    std::optional<QByteArray> arquivo_;
};

TEST_F(SenhaPapel, NeitherGivesOneIsEmpty)
{
    EXPECT_TRUE(forms::SenhaDoPapel().isEmpty());
}

TEST_F(SenhaPapel, TheVariableWinsOverTheSettingsFile)
{
    Configuracao("[library]\nrole_password=do_arquivo\n");
    qputenv("VELMORO_ROLE_PASSWORD", "da_variavel");
    EXPECT_EQ(forms::SenhaDoPapel(), QStringLiteral("da_variavel"));
}

TEST_F(SenhaPapel, ASettingsFileThatIsNotThereIsNoPassword)
{
    // The variable is set but its file was never created, unlike the case where both variables are
    // absent.
    qputenv("VELMORO_SETTINGS", pasta_.filePath(QStringLiteral("nao_existe.ini")).toLocal8Bit());
    EXPECT_TRUE(forms::SenhaDoPapel().isEmpty());
}

// What the settings file holds, without the variable.
struct CasoArquivo
{
    const char* name;
    QByteArray texto;
    QString senha;
};

void PrintTo(const CasoArquivo& c, std::ostream* os)
{
    *os << c.name;
}

class SenhaNoArquivo : public SenhaPapel, public testing::WithParamInterface<CasoArquivo>
{
};

TEST_P(SenhaNoArquivo, IsReadFromTheLibrarySection)
{
    Configuracao(GetParam().texto);
    EXPECT_EQ(forms::SenhaDoPapel(), GetParam().senha);
}

// In "role_password=a=b;c" only the first equals sign separates key from value, and the semicolon
// does not start a comment, so the password is "a=b;c". A role_password under [host] is ignored
// even when [library] has none.
const CasoArquivo kArquivos[] = {
    {"TheLibrarySectionsKey", "[library]\nrole_password=segredo\n", "segredo"},
    {"AmongOtherSectionsAndKeys",
        "[host]\nrole_password=do_host\n[library]\nuser=vendas\nrole_password=segredo\n[outra]\nx=1\n",
        "segredo"},
    {"AnEqualsSignInsideThePassword", "[library]\nrole_password=a=b;c\n", "a=b;c"},
    {"TheKeyInAnotherSectionOnly", "[host]\nrole_password=do_host\n", ""},
    {"TheSectionWithoutTheKey", "[library]\nuser=vendas\n", ""},
    {"AnEmptyFile", "", ""},
};

INSTANTIATE_TEST_SUITE_P(SenhaPapel, SenhaNoArquivo, testing::ValuesIn(kArquivos), testsupport::CaseName());

} // namespace
