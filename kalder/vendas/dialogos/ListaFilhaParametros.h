#pragma once

#include "vcl/Types.h"

#include <QString>

#include <functional>

namespace data {
class TDataSet;
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TcxGrid;
class TSpeedButton;
} // namespace vcl

namespace kalder {

class TCF_DetailGridXE;

// A list of the company that the parameters window writes at once, apart
// from the save of the parameters row: a user allowed to do something, an
// agent excepted from a rule. Everything but the text lives in the row.
struct TDefinicaoListaFilha
{
    const char* NomeQuery;
    const char* NomeFonte;
    const char* Tabela;
    const char* Chave;
    const char* Sequencia;
    // The list; :CODIGO_EMPRESA is the parameters row's company.
    QString Sql;
    // The picker of a new row; :CODIGO_EMPRESA likewise.
    QString SqlPesquisa;
    int Resultado = 1;
    int ColunaPadrao = 1;
    int Operador = 1; // "Iniciado"
    // The column the picked value goes into.
    const char* CampoEscolhido = nullptr;
    // When given: a picked value the list already holds (in any case) is
    // refused with this plain message, before anything is written.
    QString Repetido = {};
    // Empty: the current row is deleted without a question.
    QString Pergunta = QStringLiteral("Deseja excluir registro?");
    vcl::TMsgDlgType TipoPergunta = vcl::mtWarning;
    // Columns of another table that are shown and never written ("A,B").
    const char* NuncaGravado = nullptr;
    // Fills a new row's other columns once the picked value is in.
    std::function<void(rtl::TComponent* dono, data::TDataSet& linha)> Completa = {};
};

// The list's query and its writes. Each write, the grid's own included,
// checks the session's prohibitions first (its own and the parameters
// row's, TCF_DetailGridXE::VerificaEscrita) and refuses with the window's
// message; it runs in a short transaction of its own, and a failure
// is rolled back, the list re-read, and the error raised to the caller.
class TListaFilhaParametros
{
public:
    // The query belongs to `dono` (a dialog of the window), or to the window.
    TListaFilhaParametros(
        TCF_DetailGridXE* janela, const TDefinicaoListaFilha& definicao, rtl::TComponent* dono = nullptr);

    const TDefinicaoListaFilha& Definicao;
    data::TFDQuery* Query;
    data::TDataSource* Fonte;

    // Reads the list again for the parameters row's company.
    void Reabre();
    bool Vazia() const;
    // Whether the company's list holds that value of the picked column, in any case.
    bool Contem(const QString& valor) const;
    // Opens the picker; a chosen value becomes a new row, written at once.
    void Adiciona();
    // An empty list or a row without a key: nothing. Otherwise asks (unless
    // the list has no question), and on Yes deletes the current row at once.
    void Exclui();

private:
    void Grava(const std::function<void()>& altera, bool reabre);

    TCF_DetailGridXE* janela_;
    bool gravando_ = false;
};

// The add and delete buttons of a child-list dialog.
struct TBotoesListaFilha
{
    vcl::TSpeedButton* Adiciona;
    vcl::TSpeedButton* Exclui;
};

// A child-list dialog's frame: `grade` on the left and the add and delete
// buttons, made here, on its right, under the tool bar. Every change is
// written at once, so only the exit is left of the base's buttons.
TBotoesListaFilha MolduraListaFilha(
    TCF_DetailGridXE* dialogo, vcl::TcxGrid* grade, const QString& nomePainel);

} // namespace kalder
