/*
 * Two dialogs that start a recomputation of clients' figures in the database, one over a period
 * and one up to a base date. Their shared base holds the client field, its search and the run
 * itself. Pressing the button validates the client, then calls the derived dialog's Reprocessa,
 * which checks its dates and passes the PL/SQL call and its values to Executa. Executa checks the
 * permission, shows a waiting panel and commits once the call has ended. The dates proposed come
 * from the server's clock, but the limits are tested against the workstation's.
 */
#include "vendas/dialogos/U_ParametrosVendaDetalheReprocessar.h"

#include "vendas/controles/ControlesAbas.h"

#include "common/ConsultasXE.h"
#include "common/U_Global_Library.h"
#include "common/U_VORTA7.h"
#include "framework/C_DetailGridXE.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"
#include "forms/ProtocoloRegistro.h"
#include "forms/Recusa.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/UnitOfWork.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Font.h"
#include "vcl/Graphics.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QBoxLayout>

#include <cmath>

namespace kalder {

TF_ParametrosVendaDetalheReprocessarMaiorAcumulo* F_ParametrosVendaDetalheReprocessarMaiorAcumulo = nullptr;
TF_ParametrosVendaDetalheReprocessarMaiorExposicao* F_ParametrosVendaDetalheReprocessarMaiorExposicao
    = nullptr;

namespace {

const int kF3 = 114;
const QString kTodos = QStringLiteral("<Todos>");
const QString kSqlPesquisaCliente = QStringLiteral(
    "SELECT C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.NOME_FANTAZIA \"Fantasia\"\n"
    "  FROM VORTA_FIN.CLIENTE C\n"
    " ORDER BY C.CODIGO_CLIENTE");

vcl::TDateTimePicker* NovaData(rtl::TComponent* dono, const char* nome, vcl::TWinControl* pai)
{
    auto* d = rtl::Novo<vcl::TDateTimePicker>(dono, QLatin1String(nome));
    d->SetKind(vcl::dtkDate);
    d->Widget()->setFixedWidth(110);
    d->SetParent(pai);
    return d;
}

void Rotulo(rtl::TComponent* dono, const char* nome, const char* caption, vcl::TWinControl* pai)
{
    forms::NovoRotulo(dono, QLatin1String(nome), QString::fromUtf8(caption))->SetParent(pai);
}

// The workstation's today, as the dates typed are compared with it.
rtl::TDateTime HojeEstacao()
{
    return rtl::DateOf(rtl::Date());
}

} // namespace

// Goes back two working days, counting Monday to Friday and knowing no holidays. DayOfWeek gives 1
// for Sunday: Sunday less 3 and Monday less 4 both give Thursday, and Tuesday less 4 gives Friday.
// The other days go back 2, so Wednesday gives Monday and Saturday gives Thursday. The result is
// therefore never a weekend day.
rtl::TDateTime InicioReprocessamentoAcumulo(rtl::TDateTime hojeServidor)
{
    const rtl::TDateTime hoje = rtl::DateOf(hojeServidor);
    switch (rtl::DayOfWeek(hoje)) {
    case 1:
        return hoje - 3;
    case 2:
    case 3:
        return hoje - 4;
    default:
        return hoje - 2;
    }
}

// Created is not called here: the derived constructors still have to fill pnlDatas and set OnShow,
// and they call it when they are done. A new dialog with the same base must do so too.
TDialogoReprocessar::TDialogoReprocessar(rtl::TComponent* owner, const QString& nome, const QString& caption)
    : TCF_Single_FormXE(owner)
{
    B_Reprocessar = forms::NovoBotao(this, QStringLiteral("B_Reprocessar"), QStringLiteral("&Reprocessar"),
        QStringLiteral("Reprocessar"), ToolBar1);
    pnlDatas = NovoPainel(this, QStringLiteral("pnlDatas"), this, true);
    auto* cliente = NovoPainel(this, QStringLiteral("pnlCliente"), this, true);
    Rotulo(this, "lblCliente", "Cliente", cliente);
    edtCliente = rtl::Novo<vcl::TEdit>(this, QStringLiteral("edtCliente"));
    edtCliente->SetText(QStringLiteral("0"));
    edtCliente->Widget()->setFixedWidth(80);
    edtCliente->SetParent(cliente);
    btnCliente = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("btnCliente"));
    btnCliente->SetCaption(QStringLiteral("..."));
    btnCliente->SetFlat(true);
    btnCliente->Widget()->setFixedSize(21, 21);
    btnCliente->SetParent(cliente);
    lblNomeCliente = forms::NovoRotulo(this, QStringLiteral("lblNomeCliente"), kTodos);
    lblNomeCliente->Font()->SetColor(vcl::clNavy);
    lblNomeCliente->Font()->SetStyle(vcl::fsBold);
    lblNomeCliente->SetParent(cliente);
    Preenche(cliente);
    pnlReprocessando = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlReprocessando"));
    pnlReprocessando->SetCaption(QStringLiteral("Reprocessando, aguarde..."));
    pnlReprocessando->SetParent(this);
    pnlReprocessando->SetVisible(false);
    LayoutJanela()->addStretch(1);

    SetName(nome);
    SetCaption(caption);
    resize(420, 200);
    edtCliente->OnExit = [this](vcl::TObject* s) { edtClienteExit(s); };
    edtCliente->OnKeyDown
        = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { edtClienteKeyDown(s, k, sh); };
    btnCliente->OnClick = [this](vcl::TObject* s) { btnClienteClick(s); };
    B_Reprocessar->OnClick = [this](vcl::TObject* s) { B_ReprocessarClick(s); };
}

double TDialogoReprocessar::Cliente() const
{
    const QString texto = edtCliente->Text().trimmed();
    if (texto.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong n = texto.toLongLong(&ok);
    if (!ok)
        throw rtl::Exception(QStringLiteral("'") + texto + QStringLiteral("' não é um valor inteiro válido"));
    return double(n);
}

void TDialogoReprocessar::edtClienteExit(vcl::TObject*)
{
    const double cliente = Cliente();
    if (cliente == 0) {
        lblNomeCliente->SetCaption(kTodos);
        return;
    }
    lblNomeCliente->SetCaption(rtl::VarToStr(BuscaValor(this, QStringLiteral("VORTA_FIN.CLIENTE"),
        QStringLiteral("NOME_FANTAZIA"), QStringLiteral("CODIGO_CLIENTE"), cliente)));
}

void TDialogoReprocessar::edtClienteKeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    // Going through the button's Click gives F3 and the mouse the same search.
    if (Key == kF3)
        btnCliente->Click();
}

void TDialogoReprocessar::btnClienteClick(vcl::TObject*)
{
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(Application());
    const rtl::Variant escolha = pesquisa.Open(kSqlPesquisaCliente, 1, 2, 3, forms::pgWordSearch);
    // A search left without a choice keeps the client that was there.
    if (escolha.IsNull())
        return;
    edtCliente->SetText(rtl::VarToStr(escolha).trimmed());
    // Setting the text from code does not leave the edit, so its exit handler is called by hand to
    // bring the name up to date.
    edtClienteExit(btnCliente);
}

void TDialogoReprocessar::B_ReprocessarClick(vcl::TObject*)
{
    // The client's exit runs as leaving the edit would.
    edtClienteExit(edtCliente);
    Reprocessa();
}

void TDialogoReprocessar::Executa(const QString& sql, std::initializer_list<forms::TValor> valores)
{
    // The recomputation writes the clients' figures: the session may not alter, whoever opened this.
    auto permissoes = ConsultaXE(this, QString());
    // Asked at each run and ahead of the panel and the transaction, so a refusal leaves nothing to
    // undo.
    if (forms::LePermissoes(*permissoes).NO_Update)
        forms::Recusa(this, TCF_DetailGridXE::TextoSemPermissaoAlterar());
    // Centres the panel over the window's current size: in a window 420 wide, a panel 200 wide
    // goes to 210 - 100 = 110.
    pnlReprocessando->SetLeft(std::lround(width() / 2.0 - pnlReprocessando->Width() / 2.0));
    pnlReprocessando->SetTop(std::lround(height() / 2.0 - pnlReprocessando->Height() / 2.0));
    pnlReprocessando->SetVisible(true);
    // ExecSQL holds this thread until the database answers, so no paint message would be handled
    // meanwhile; the panel must be drawn now or the user would not see it.
    pnlReprocessando->Repaint();
    // Hides the panel also when the call raises an exception and the lines at the end are skipped.
    struct Esconde
    {
        vcl::TPanel* p;
        ~Esconde() { p->SetVisible(false); }
    } esconde{pnlReprocessando};
    // Committed only when the whole recomputation has run.
    data::TUnitOfWork unidade(ConexaoAberta(this));
    auto q = ConsultaXE(this, sql, valores);
    q->ExecSQL();
    unidade.Commit();
    // Hidden by hand as well, because the guard acts only on leaving the method and the message
    // below would otherwise stand over a panel that still asks the user to wait.
    pnlReprocessando->SetVisible(false);
    Application()->MessageDlg(
        QStringLiteral("Reprocessamento concluído com sucesso!"), vcl::mtInformation, {vcl::mbOK});
}

TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::TF_ParametrosVendaDetalheReprocessarMaiorAcumulo(
    rtl::TComponent* owner)
    : TDialogoReprocessar(owner, QStringLiteral("F_ParametrosVendaDetalheReprocessarMaiorAcumulo"),
        QStringLiteral("Reprocessar Maior Acúmulo"))
{
    Rotulo(this, "lblPeriodo", "Período", pnlDatas);
    dtpInicio = NovaData(this, "dtpInicio", pnlDatas);
    Rotulo(this, "lblAte", "até", pnlDatas);
    dtpFim = NovaData(this, "dtpFim", pnlDatas);
    Preenche(pnlDatas);
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    Created();
}

TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::~TF_ParametrosVendaDetalheReprocessarMaiorAcumulo()
{
    BeforeDestruction();
}

void TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::FormShow(vcl::TObject*)
{
    // Both dates start on the same day, so the period first proposed is a single day.
    const rtl::TDateTime inicio = InicioReprocessamentoAcumulo(DataHoraServidor(this));
    dtpInicio->SetDate(inicio);
    dtpFim->SetDate(inicio);
}

void TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::Reprocessa()
{
    const rtl::TDateTime hoje = HojeEstacao();
    // The time of day is cut off so that the comparisons below are between whole days.
    const rtl::TDateTime inicio = rtl::DateOf(dtpInicio->Date());
    const rtl::TDateTime fim = rtl::DateOf(dtpFim->Date());
    // Today itself is refused: on the 10th, the 9th is the last day accepted for either date.
    // Equal start and end dates pass both tests.
    if (inicio >= hoje || fim >= hoje)
        forms::Recusa(this,
            QStringLiteral(
                "Não é permitido reprocessar datas igual ou superior a data de hoje. Por favor, informe "
                "outro período e repita a operação!"),
            vcl::mtInformation);
    // A period that ends before it starts recomputes nothing the user meant.
    if (inicio > fim)
        forms::Recusa(this,
            QStringLiteral(
                "A data inicial não pode ser maior que a data final. Por favor, informe outro período e "
                "repita a operação!"),
            vcl::mtInformation);
    // Parameters are bound by name, so the names in the list must match those in the block.
    // Cliente reads the edit once more, and 0 is passed on as it is when no client was chosen.
    Executa(QStringLiteral(" BEGIN VORTA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(:CLIENTE, "
                           ":DATA_INICIO, :DATA_FIM); end;"),
        {{QStringLiteral("CLIENTE"), Cliente()}, {QStringLiteral("DATA_INICIO"), inicio},
            {QStringLiteral("DATA_FIM"), fim}});
}

TF_ParametrosVendaDetalheReprocessarMaiorExposicao::TF_ParametrosVendaDetalheReprocessarMaiorExposicao(
    rtl::TComponent* owner)
    : TDialogoReprocessar(owner, QStringLiteral("F_ParametrosVendaDetalheReprocessarMaiorExposicao"),
        QStringLiteral("Reprocessar Maior Exposição Cliente"))
{
    Rotulo(this, "lblDataBase", "Data Base", pnlDatas);
    dtpDataBase = NovaData(this, "dtpDataBase", pnlDatas);
    Preenche(pnlDatas);
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    Created();
}

TF_ParametrosVendaDetalheReprocessarMaiorExposicao::~TF_ParametrosVendaDetalheReprocessarMaiorExposicao()
{
    // Done in the derived class, while its date fields are still members of a live object.
    BeforeDestruction();
}

void TF_ParametrosVendaDetalheReprocessarMaiorExposicao::FormShow(vcl::TObject*)
{
    dtpDataBase->SetDate(rtl::DateOf(DataHoraServidor(this)));
}

void TF_ParametrosVendaDetalheReprocessarMaiorExposicao::Reprocessa()
{
    const rtl::TDateTime base = rtl::DateOf(dtpDataBase->Date());
    // Unlike the period of the other dialog, today is accepted here, and it is also the day
    // FormShow proposes. Only a later date is refused, so a workstation whose clock runs a day
    // behind the server refuses the proposed date.
    if (base > HojeEstacao())
        forms::Recusa(this,
            QStringLiteral(
                "Atenção! Não é permitido reprocessar informando uma Data maior que a data do sistema."),
            vcl::mtInformation);
    Executa(QStringLiteral(" BEGIN VORTA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO(:CLIENTE, "
                           ":DATA_BASE); end;"),
        {{QStringLiteral("CLIENTE"), Cliente()}, {QStringLiteral("DATA_BASE"), base}});
}

} // namespace kalder
