#pragma once

#include "framework/C_Form5.h"
#include "loadlists/SqlRomaneio.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace data {
class TDataSet;
class TDataSource;
class TQuery;
} // namespace data

namespace vcl {
class TCheckBox;
class TColumn;
class TDateTimePicker;
class TDBGrid;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TRadioGroup;
class TSpeedButton;
} // namespace vcl

namespace kalder2 {

// What the load-list window reads of the order list that opens it: the
// list's company, period and sales region or team words, and its open
// queries of the user's rights and of the company's parameters.
struct TFiltroListaPedidos
{
    rtl::Variant Empresa;
    // "0" unless the list searches by that field.
    QString RegiaoVenda = QStringLiteral("0");
    QString EquipeVenda = QStringLiteral("0");
    // The period the list searched (its :DATA and :DATA_FINAL).
    rtl::Variant DataPesquisa;
    rtl::Variant DataFinalPesquisa;
    // The period as its pickers show it.
    rtl::TDateTime Data = 0;
    rtl::TDateTime DataFinal = 0;
    data::TQuery* Permissao = nullptr;
    data::TQuery* Parametros = nullptr;
};

// The load-list window: the candidate orders of the order list's company
// beside one load list, which the user creates or chooses, fills, orders
// and sends to expedition. Adding and removing run statement by statement
// on the shared session; the up and down moves commit; sending runs in a
// transaction of its own (or a savepoint of the caller's).
//
// Created, shown modally and released by the order list, whose company,
// period, rights and parameters it reads (`filtro`).
class TF_AdicionaPedidoRomaneio : public TF_Single_Form5
{
public:
    TF_AdicionaPedidoRomaneio(rtl::TComponent* owner, const TFiltroListaPedidos& filtro);
    ~TF_AdicionaPedidoRomaneio() override;

    QString ClassName() const override { return QStringLiteral("TF_AdicionaPedidoRomaneio"); }

    vcl::TSpeedButton* b_enviar;
    vcl::TSpeedButton* b_Romaneio;
    vcl::TPanel* Panel1;
    vcl::TLabel* Label1;
    vcl::TEdit* Edit1;
    vcl::TCheckBox* chkMeusPedidos;
    vcl::TCheckBox* CHK_FiltroData;
    vcl::TDateTimePicker* EDT_DataInicial;
    vcl::TDateTimePicker* EDT_DataFinal;
    vcl::TSpeedButton* B_Filtrar;
    vcl::TRadioGroup* rdgNomeSocialRazaoSocial;
    vcl::TGroupBox* GroupBox1;
    vcl::TDBGrid* DBGrid1;
    vcl::TPanel* Panel_Transferencia;
    vcl::TSpeedButton* b_Adiciona_Todos;
    vcl::TSpeedButton* b_Adiciona;
    vcl::TSpeedButton* b_Remove_Todos;
    vcl::TSpeedButton* b_Remove;
    vcl::TGroupBox* GroupBox2;
    vcl::TDBGrid* DBGrid2;
    vcl::TPanel* Panel_Ordem;
    vcl::TSpeedButton* b_Sobe;
    vcl::TSpeedButton* b_Desce;
    vcl::TLabel* Label2;
    vcl::TLabel* Label4;
    vcl::TLabel* Label3;
    vcl::TLabel* Label5;

    data::TQuery* Q_Pedidos;
    data::TQuery* Q_PedidosRegiao;
    data::TQuery* Q_PedidosEquipe;
    data::TQuery* Q_PedidoRegiaoFiltroData;
    data::TQuery* Q_PedidoEquipeFiltroData;
    data::TDataSource* DS_Pedidos;
    data::TQuery* Q_Pedido_Romaneio;
    data::TDataSource* DS_Pedido_Romaneio;
    data::TQuery* Q_OrdemCarregamento;
    data::TQuery* Q_Marchant;
    data::TQuery* Q_VerificaRoteirizacao;
    // Only the free window reverses the positions when it sends.
    data::TQuery* Q_Inverte_Ordem = nullptr;

    QString sequencial_romaneio;
    bool existe_romaneio = false;
    int ordem_carregamento = 0;
    QString vFiltro_digitacao_pedido = QStringLiteral("R");
    bool FIsRegiao = false;
    bool FIsEquipe = false;
    // Who let the last order in past the client check, and when.
    QString usuarioInclusaoRomaneio;
    rtl::TDateTime dataInclusaoRomaneio = 0;

    TVarianteRomaneio Variante() const { return variante_; }

    void FormShow(vcl::TObject* Sender);
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void Q_PedidosBeforeOpen(data::TDataSet* DataSet);
    void Q_PedidosAfterOpen(data::TDataSet* DataSet);
    void Q_Pedido_RomaneioAfterOpen(data::TDataSet* DataSet);
    void Q_Pedido_RomaneioAfterScroll(data::TDataSet* DataSet);
    void b_AdicionaClick(vcl::TObject* Sender);
    void b_Adiciona_TodosClick(vcl::TObject* Sender);
    void b_RemoveClick(vcl::TObject* Sender);
    void b_Remove_TodosClick(vcl::TObject* Sender);
    void b_SobeClick(vcl::TObject* Sender);
    void b_DesceClick(vcl::TObject* Sender);
    void b_RomaneioClick(vcl::TObject* Sender);
    void b_enviarClick(vcl::TObject* Sender);
    void chkMeusPedidosClick(vcl::TObject* Sender);
    void CHK_FiltroDataClick(vcl::TObject* Sender);
    void B_FiltrarClick(vcl::TObject* Sender);
    void rdgNomeSocialRazaoSocialClick(vcl::TObject* Sender);
    void DBGrid1TitleClick(vcl::TColumn* Column);
    void DBGrid2TitleClick(vcl::TColumn* Column);
    void DBGrid1DblClick(vcl::TObject* Sender);

    // Sends the shown list to expedition; false when a check refused it
    // (its own message shown) or a database error rolled it back.
    bool EnviaExpedicao();

    bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio);
    bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa);
    // Of these clients, those the check above would ask about, found in one
    // statement (key 0 of VORTA.CLAUSULA_IN is used and left empty).
    QSet<double> ClientesInadimplentesRomaneio(const QList<double>& clientes, double codigoEmpresa);

protected:
    // For the window with loading order, which calls Created() itself.
    TF_AdicionaPedidoRomaneio(
        rtl::TComponent* owner, const TFiltroListaPedidos& filtro, TVarianteRomaneio variante);

    bool Livre() const { return variante_ == TVarianteRomaneio::Livre; }

private:
    // A candidate the current action assigns.
    struct Candidato
    {
        double pedido = 0;
        // NUMERO_PEDIDO, as a refusal names the order.
        QString numero;
        double cliente = 0;
        double empresa = 0;
        bool marchant = false;
    };

    void CriaConsultas();
    void Dispoe();
    void ParametrosPedidos();
    void ReabrePedidos();
    void ReabreRomaneio();
    // Locks the list's row for this session's transaction (inside a click's
    // unit, EmUnidade).
    void TravaRomaneio(double romaneio);
    // Runs a click's writes as one unit: all of them stay or none. A wait
    // for a row another station holds ends, once the unit is undone, in the
    // message that names the order or list being written and its holder.
    void EmUnidade(const std::function<void()>& acao);
    // Another station changed what the grids show: both are read again,
    // the user told, the action ended.
    [[noreturn]] void RecusaConcorrente(const QString& texto);
    void AtualizaPeso();
    void LimpaRotulos();
    void EstadoSemRomaneio();
    void HabilitaBotaoRomaneio();
    bool VerificaRoteirizacao(double romaneio);
    void VerificaRoteirizacaoOuAborta(double romaneio);
    void HabilitaBotoesRoteirizacao();
    void AtualizaBotoesOrdem();
    void ReposicionaRegistro();
    void MoveOrdem(const QString& procedimento);
    // The variant's rules for the rows of one add action, in the query's order.
    void AdicionaPedidos(const QList<int>& linhas);
    // After a click that failed and was undone: the window shows what is
    // stored again, and a list the click began is gone from it too.
    void DesfazClique(bool aberto, const QString& romaneio, bool existia) noexcept;
    Candidato CandidatoDaLinha(int linha) const;
    bool CriaOuSelecionaRomaneio();
    QString RetornaFretePedido(const Candidato& c);
    rtl::Variant RetornaObjetoCustoPedido(double pedido);
    int OrdemMaxima(double romaneio);
    // Puts each order the client check accepts on the list with the next
    // position after `ultima`; gives the last position written.
    int IncluiPedidosRomaneio(const QList<Candidato>& pedidos, double romaneio, int ultima);
    void VerificaObjetoCusto(const QList<Candidato>& pedidos, double romaneio);
    // Positions 1 .. n in the list's order, writing only those that change;
    // gives how many were written.
    int RenumeraRomaneio();
    void RemovePedidos(const QList<int>& linhas);
    void ExcluiRomaneioVazio();
    double ChaveRomaneio() const;
    int RegiaoVenda();

    TFiltroListaPedidos filtro_;
    TVarianteRomaneio variante_;
    // After ">>" into an open list the period's end comes from the list's edit.
    bool fimDoEdit_ = false;
    int filtrarData_ = 1;
    // A routing system took the list over and the user may not change it.
    bool bloqueioRoteirizacao_ = false;
    // The row the unit's current write may wait for: an order, or the list.
    struct TEmEspera
    {
        double chave = 0;
        QString numero;
        bool romaneio = false;
    } espera_;
};

} // namespace kalder2
