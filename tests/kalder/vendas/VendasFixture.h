#pragma once

#include "support/KalderFixture.h"

#include "rtl/Component.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace kalder {
class TF_ParametrosVenda;
class TF_ParametrosVendaDetalhe;
} // namespace kalder
namespace data {
class TDataSet;
class TFDQuery;
class TField;
} // namespace data
namespace vcl {
class TForm;
class TSpeedButton;
class TWinControl;
} // namespace vcl
namespace forms {
class TF_PesquisaGlobalXE;
}

namespace vendastest {

// The detail window, by its class name, as the scripted user meets it.
inline const QString kDetalhe = QStringLiteral("TF_ParametrosVendaDetalhe");
// What a window closed with its row changed asks.
inline const QString kPergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// The parameters list on the four companies of support/KalderEmpresas.h (1
// and 2 permitted with a row, 3 permitted without one, 4 with a row but not
// permitted). Company 1's default blocking runs as job 101 and its largest
// exposure as job 102; company 2 names job 102 as well. The rows carry what
// the save's checks require (the cancellation's write-off type and
// instruction).
class VendasTest : public testsupport::KalderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The list window, shown (its MainTable open).
    kalder::TF_ParametrosVenda* Lista();
    // The list standing on the given company.
    kalder::TF_ParametrosVenda* ListaEm(int empresa);
    // A click of the user: an error goes to the application.
    static void Clica(vcl::TSpeedButton* botao);
    // Company `empresa`'s row of the list, read again, in edit: what the
    // save's checks read when they run on the row without the detail window.
    data::TFDQuery* LinhaEmEdicao(int empresa);
    // The detail window the list has open.
    kalder::TF_ParametrosVendaDetalhe* D();
    // Runs `corpo` inside the detail window of company `empresa` (after
    // `set`, a SET clause for its row, when given), then abandons the row's
    // edits and closes the window.
    void Altera(int empresa, const char* set,
        const std::function<void(kalder::TF_ParametrosVendaDetalhe&, vcl::TForm&)>& corpo);
    void Altera(
        int empresa, const std::function<void(kalder::TF_ParametrosVendaDetalhe&, vcl::TForm&)>& corpo)
    {
        Altera(empresa, nullptr, corpo);
    }
    // A detail window the body left open: its row's edits abandoned and the window closed.
    void FechaSemGravar(vcl::TForm& f);
    // What another session sees: committed rows only.
    std::string Visto(const std::string& sql) { return scalar(conn(), sql); }

    // The list's current row's column.
    data::TField* Campo(const char* nome);
    data::TField* Campo(const QString& nome);
    // The detail window's control of that name and class (a test failure when none).
    template <class T> static T* Controle(kalder::TF_ParametrosVendaDetalhe& d, const char* nome)
    {
        auto* c = dynamic_cast<T*>(Componente(d, nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    static rtl::TComponent* Componente(kalder::TF_ParametrosVendaDetalhe& d, const char* nome);
    // Shows the tab of that path ("Tab/Sub-tab") and each tab above it, as
    // the program does (no change event).
    static void Ativa(kalder::TF_ParametrosVendaDetalhe& d, const QString& caminho);
    // The values of one column, row by row (none when the query is closed).
    static QStringList Coluna(data::TDataSet* q, const char* campo);
    static QStringList ColunaOrdenada(data::TDataSet* q, const char* campo);
    // The focus leaves the control: its exit rule runs, an error goes to the application.
    static void Sai(vcl::TWinControl* c);

    // The lookup window the tabs open, made once per test.
    void CriaPesquisa();
    // The lookup: what it offers in its first column, then the row whose
    // first column is `escolha` (empty: cancel); `antes` runs while it is open.
    void Escolhe(QStringList* oferecidos, const QString& escolha, std::function<void()> antes = {});
    void SemErros();

    QStringList erros_;
    forms::TF_PesquisaGlobalXE* pesquisa_ = nullptr;

private:
    kalder::TF_ParametrosVenda* lista_ = nullptr;
};

// A new row with what the save's checks require beyond its defaults: the
// cancellation's write-off type and instruction.
void ProntaParaGravar(data::TDataSet& linha);

} // namespace vendastest
