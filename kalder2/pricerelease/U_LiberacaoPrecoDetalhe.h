#pragma once

#include "framework/C_DetailGrid5.h"

#include "rtl/DateTime.h"
#include "rtl/Variant.h"
#include "vcl/Types.h"

#include <vector>

namespace data {
class TDataSource;
class TField;
class TQuery;
} // namespace data
namespace vcl {
class TCheckBox;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBText;
class TGroupBox;
class TLabel;
class TPanel;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

class TF_LiberacaoPreco;

// The hand-over of one order item from the order detail to the editor.
// CODIGO_CLIENTE and CODIGO_REPRESENTANTE are entity codes.
struct TLiberacaoTelaPedido
{
    double CODIGO_CLIENTE = 0;
    double CODIGO_EMPRESA = 0;
    double CODIGO_REPRESENTANTE = 0;
    double SEQUENCIAL_TABELA_PRECO = 0;
    QString NUMERO_TABELA;
    double CODIGO_PRODUTO = 0;
    double PRECO_ANTERIOR = 0;
    double PRECO_LIBERADO = 0;
    rtl::TDateTime DATA;
    double COMISSAO = 0;
    double ALTERA_COMISSAO = 0;
    double PRECO_CUSTO_ANTERIOR = 0;
    double PRECO_CUSTO_LIBERADO = 0;
    double ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    double LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    double SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    QString CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

// The modal editor of one price release ("Detalhes da Liberação de
// Preço"), on the list's MainTable through the record protocol: its data
// controls show the list's DS_MainTable. It turns typed codes into ids,
// proposes the client's table and condition, refreshes the table price,
// shows the client's agreement and warns when a price needs a band; from
// the order detail it fills the release and locks all but the price.
class TF_LiberacaoPrecoDetalhe : public TF_DetailGrid5
{
public:
    // `owner` is the release list.
    explicit TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco* owner);
    ~TF_LiberacaoPrecoDetalhe() override;

    QString ClassName() const override { return QStringLiteral("TF_LiberacaoPrecoDetalhe"); }

    vcl::TPanel* Panel1;
    vcl::TDBEdit* DBEdit3;
    vcl::TDBText* DBText3;
    vcl::TSpeedButton* SpeedButton2;
    vcl::TDBEdit* DBEdit1;
    vcl::TDBText* DBText1;
    vcl::TSpeedButton* SpeedButton8;
    vcl::TDBCheckBox* ckhLiberarRede;
    vcl::TDBEdit* DBEdit5;
    vcl::TDBText* DBText5;
    vcl::TSpeedButton* SpeedButton3;
    vcl::TDBEdit* DBEdit6;
    vcl::TDBText* DBText6;
    vcl::TSpeedButton* SpeedButton4;
    vcl::TDBEdit* DBEdit2;
    vcl::TDBText* DBText2;
    vcl::TSpeedButton* SpeedButton1;
    vcl::TDBDateEdit* AdrockDBDateTimeEdit1;
    vcl::TGroupBox* gbAcordoComercial;
    vcl::TDBText* dblblDescontoFixo;
    vcl::TLabel* lblVlrValorTabela;
    vcl::TCheckBox* chkDescontoAcrescido;
    vcl::TPanel* Panel2;
    vcl::TDBEdit* DBEdit9;
    vcl::TPanel* Panel3;
    vcl::TDBText* DBText4;
    vcl::TLabel* Label6;
    vcl::TDBEdit* DBEdit4;
    vcl::TDBCheckBox* DBChk_VendaLiberada;
    vcl::TDBText* DBText8;
    vcl::TDBEdit* DBEdit8;
    vcl::TDBCheckBox* cxDBCheckBox1;
    vcl::TDBEdit* DBEdit7;
    vcl::TDBCheckBox* AdrockDBCheckBox1;
    vcl::TDBText* DBText7;
    data::TQuery* Q_Entidade;
    data::TQuery* qryAcordoComercial;
    data::TDataSource* dsAcordoComercial;

    // Prepared by the show handler; the check boxes act only while it is set.
    bool Ativo = false;
    // One element while the order detail hands over an item, empty otherwise.
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;

    // The table's price varies with the quantity sold (what the price refresh reads).
    bool VariacaoUnidade() const { return variacaoUnidade_; }
    bool CondicaoAtiva() const { return condicaoAtiva_; }
    // The agreement box's table value, as "Valor Tabela" shows it.
    void MostraValorTabela(int Acrescido, double PrecoTabela, double Desconto);

    // --- handlers
    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void DBEdit3Exit(vcl::TObject* Sender);
    void DBEdit1Exit(vcl::TObject* Sender);
    void DBEdit5Exit(vcl::TObject* Sender);
    void DBEdit6Exit(vcl::TObject* Sender);
    void DBEdit2Exit(vcl::TObject* Sender);
    void AdrockDBDateTimeEdit1Exit(vcl::TObject* Sender);
    void DBEdit9Exit(vcl::TObject* Sender);
    void DBEdit4Exit(vcl::TObject* Sender);
    void AdrockDBCheckBox1Click(vcl::TObject* Sender);
    void cxDBCheckBox1Click(vcl::TObject* Sender);
    void DBEditKeyDown(vcl::TObject* Sender, int& Key, vcl::TShiftState Shift);
    void SpeedButton2Click(vcl::TObject* Sender);
    void SpeedButton8Click(vcl::TObject* Sender);
    void SpeedButton3Click(vcl::TObject* Sender);
    void SpeedButton4Click(vcl::TObject* Sender);
    void SpeedButton1Click(vcl::TObject* Sender);

private:
    void CriaComponentes();
    void Dispoe();
    void Liga();

    void CarregaLiberacaoTelaPedido();
    void SugereTabelaCondicao();
    void SugereTabelaPreco();
    void SugereCondicaoPagamento();
    void AtivaCondicaoPagamento(bool Ativa);
    void AtivaVariacaoUnidade(bool Ativa);
    void CarregaAcordoComercial();
    // The representative's or client's exit: entity code to code and name.
    struct TEntidadeCampo;
    void SaidaEntidade(const TEntidadeCampo& e);
    // A check box that enables its field (commission or released cost).
    void AtivaCampoMarcado(vcl::TDBCheckBox* marca, vcl::TDBEdit* campo, const char* nomeCampo);
    // The lookup of a button: the value of the chosen row into the field,
    // then the field's exit.
    struct TPesquisaCampo;
    void Pesquisa(const TPesquisaCampo& p);

    data::TField* Campo(const char* nome) const;
    bool Vazio(const char* nome) const;
    double Numero(const char* nome) const;
    void Define(const char* nome, const rtl::Variant& valor);
    bool Inserindo() const;
    bool EditandoOuInserindo() const;
    void Foca(vcl::TWinControl* controle);
    void Mensagem(const QString& texto, vcl::TMsgDlgType tipo);

    TF_LiberacaoPreco* lista_;
    bool condicaoAtiva_ = true;
    bool variacaoUnidade_ = false;
};

} // namespace kalder2
