#pragma once

#include "framework/C_EntryGrid5.h"

#include "vcl/Types.h"

#include <QPointer>

namespace data {
class TDataSet;
class TDataSource;
class TQuery;
} // namespace data
namespace vcl {
class TDBGrid;
class TDBLookupComboBox;
} // namespace vcl

namespace kalder2 {

class TF_LiberacaoPrecoDetalhe;

// The price releases of one company. The order detail keeps one instance,
// hidden and never shown: it selects the company, reloads the list, stands
// on a release or not and opens the editor through B_NovoClick. The save
// rules of every release are MainTable's before-post handler.
class TF_LiberacaoPreco : public TF_EntryGrid5
{
public:
    explicit TF_LiberacaoPreco(rtl::TComponent* owner);
    ~TF_LiberacaoPreco() override;

    QString ClassName() const override { return QStringLiteral("TF_LiberacaoPreco"); }

    vcl::TDBLookupComboBox* DBLookupComboBox1;
    vcl::TDBGrid* DBGrid1;
    data::TQuery* Q_Empresa;
    data::TDataSource* DS_Empresa;
    data::TQuery* Q_Parametros;
    data::TQuery* Q_PermissaoUsuario;
    // The editor, created with the list and released with it.
    QPointer<TF_LiberacaoPrecoDetalhe> F_LiberacaoPrecoDetalhe;

    // The company on which Q_Empresa stands; 0 when it stands on none.
    double EmpresaSelecionada() const;
    // The parameters' tabela_preco_descentralizada is 1.
    bool TabelaDescentralizada() const;
    // PERMITE_PREC_FORA_FX_LIBERACAO of the user, read again; no row counts as 0.
    bool PermiteForaDaFaixa();

    // --- handlers
    void FormCreate(vcl::TObject* Sender);
    void FormDestroy(vcl::TObject* Sender);
    void B_LocalizaClick(vcl::TObject* Sender);
    void B_NovoClick(vcl::TObject* Sender);
    void MainTableAfterOpen(data::TDataSet* DataSet);
    void MainTableAfterInsert(data::TDataSet* DataSet);
    void MainTableBeforePost(data::TDataSet* DataSet);
    void MainTableCalcFields(data::TDataSet* DataSet);

    // The statements of the list, for the editor and the tests.
    static QString SqlLiberacoes();
    static QString SqlInsercao();
    static QString SqlAlteracao();

private:
    void CriaComponentes();
    void Dispoe();
    void Liga();

    // Reads the parameters of the selected company.
    void AbreParametros();
    // The save rules after the band rule: steps that a covering band skips.
    void RegrasTabela();
    void CopiaUltimaLiberacao();

    // The company Q_Parametros was read for.
    double empresaParametros_ = -1;
};

} // namespace kalder2
