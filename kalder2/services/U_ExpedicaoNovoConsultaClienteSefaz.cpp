/*
 * Checks the customers of one shipment against the state tax registry before it leaves, and writes
 * the outcome to the orders and to the customers' history. gerenciaConsultaClienteSefaz decides
 * whether a check is needed and shows the window; its first activation starts
 * ConsultaClientesRomaneio, which goes through the orders one by one. The caller then reads
 * bloqueado, qtdeNaoConsultado and sMsg. For orders that could not be checked,
 * validarPedidosSemConsulta lets an authorised user confirm with a password, through
 * TF_ExpedicaoLogin.
 */
#include "services/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/Field.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "services/U_ExpedicaoLogin.h"
#include "services/U_SEFAZ.h"
#include "forms/Recusa.h"
#include "vcl/Application.h"
#include "vcl/Label.h"
#include "vcl/ProgressBar.h"
#include "vcl/RichEdit.h"

#include <QFontDatabase>
#include <QVBoxLayout>

namespace kalder2 {

namespace {

// The column widths are 8, 31, 17 and 12. The prefix and the status texts in
// ConsultaClientesRomaneio are padded to the same widths, so a change here has to be made there
// too.
const QString kBorda
    = QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const vcl::TColor kPreto = vcl::clBlack;
const vcl::TColor kVerde = vcl::clGreen;
const vcl::TColor kVermelho = vcl::clRed;
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para Liberar Romaneio");

// Goes through an integer because QString::number on a double keeps six significant digits:
// 1234567 would come out as 1.23457e+06.
QString Codigo(double value)
{
    return QString::number(qint64(value));
}

} // namespace

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
{
    lblConsultandoRomaneio = rtl::Novo<vcl::TLabel>(this, QStringLiteral("lblConsultandoRomaneio"));
    barraProgressoConsulta = rtl::Novo<vcl::TProgressBar>(this, QStringLiteral("barraProgressoConsulta"));
    redtResultado = rtl::Novo<vcl::TRichEdit>(this, QStringLiteral("redtResultado"));
    // Created once with this form as owner and used again for each customer, so its XMLCadastro
    // holds only the latest answer.
    F_SEFAZ = new TF_SEFAZ(this);

    SetName(QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz"));
    SetCaption(QStringLiteral("Consulta Cliente Sefaz"));
    resize(640, 420);
    lblConsultandoRomaneio->SetCaption(QString());
    lblConsultandoRomaneio->SetParent(this);
    barraProgressoConsulta->SetParent(this);
    redtResultado->SetReadOnly(true);
    redtResultado->SetWordWrap(false);
    // The result table lines up in columns only in a fixed-width font.
    redtResultado->Font()->SetName(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    redtResultado->SetParent(this);
    LayoutJanela()->setStretchFactor(redtResultado, 1);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    Created();
}

TF_ExpedicaoNovoConsultaClienteSefaz::~TF_ExpedicaoNovoConsultaClienteSefaz() = default;

// A category without a setting counts as 1, so one such order is enough: the flags 0, 0 and null
// add up to 1 and the check is required. Only when each flag is 0 is it left out.
bool TF_ExpedicaoNovoConsultaClienteSefaz::RomaneioExigeConsulta(double romaneio)
{
    auto q = Consulta(this, QStringLiteral(R"SQL(SELECT SUM(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)) QTDE
  FROM VORTA_VEN.PEDIDO PD, VORTA_VEN.CATEGORIA_PEDIDO CP
 WHERE PD.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)SQL"),
        {{"SEQUENCIAL_ROMANEIO", romaneio}});
    q->Open();
    return q->Fields(0)->AsFloat() > 0;
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio)
{
    // Set before ShowModal, because the lookup starts from FormActivate and takes the number from
    // this member.
    romaneioConsulta = romaneio;
    if (RomaneioExigeConsulta(romaneio)) {
        ShowModal();
    } else {
        // Without a check nothing is blocked or pending, so values from an earlier shipment must
        // not remain.
        bloqueado = false;
        qtdeNaoConsultado = 0;
    }
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    LimpaResultado();
    // Showing comes before activation, so each new showing allows exactly one lookup.
    consultaFeita_ = false;
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate(vcl::TObject*)
{
    // Once per show: a message or window closing over it activates it again.
    if (consultaFeita_)
        return;
    // Set before the lookup, not after it: the loop processes messages, and an activation arriving
    // meanwhile would start a second run inside the first.
    consultaFeita_ = true;
    executaConsultaSefaz();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz()
{
    ConsultaClientesRomaneio(romaneioConsulta);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::LimpaResultado()
{
    barraProgressoConsulta->SetPosition(0);
    // A maximum of 1 gives the bar a valid range until the number of rows is known.
    barraProgressoConsulta->SetMax(1);
    lblConsultandoRomaneio->SetCaption(QString());
    redtResultado->Lines()->Clear();
    resultado_.clear();
}

// Keeps each line twice, in resultado_ with its colour and in the text control. LimpaResultado
// empties both, so they stay in step as long as lines are added only through here.
void TF_ExpedicaoNovoConsultaClienteSefaz::AdicionaLinhaResultado(const QString& texto, vcl::TColor cor)
{
    resultado_.append({texto, vcl::ColorToQColor(cor)});
    redtResultado->AppendLine(texto, cor);
}

bool TF_ExpedicaoNovoConsultaClienteSefaz::PodeLiberarRomaneio(const QString& usuario)
{
    auto q = Consulta(this, QStringLiteral(R"SQL( SELECT f.libera_pedido_sem_sintegra, f.username 
   FROM vorta_rh.funcionario f       
  WHERE username = :USERNAME         )SQL"),
        {{"USERNAME", usuario}});
    q->Open();
    // A user with no employee row has no permission, and neither has one whose flag is anything
    // but 1.
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

// Two permissions are needed: that of the user of the database session, tested by this query, and
// that of whoever types a password in the login window, tested by PodeLiberarRomaneio.
// usuarioLiberacao is cleared first and filled only after a confirmation.
bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta()
{
    usuarioLiberacao.clear();
    auto q = Consulta(this, QStringLiteral(R"SQL( SELECT f.libera_pedido_sem_sintegra, f.username 
   FROM vorta_rh.funcionario f       
  WHERE username =  trim(user)         )SQL"));
    q->Open();
    if (q->IsEmpty() || q->Fields(0)->AsInteger() != 1) {
        forms::Recusa(this, kSemPermissao, vcl::mtWarning);
    }
    bool conectou = false;
    try {
        auto login = std::make_unique<TF_ExpedicaoLogin>(this);
        // The right is the confirming user's, who may be another than the one signed in.
        login->VerificaDireito = [this](const QString& usuario) { return PodeLiberarRomaneio(usuario); };
        login->ShowModal();
        // Copied out here because the login window is destroyed at the end of the try block.
        conectou = login->Conectou;
        if (conectou)
            usuarioLiberacao = login->UsuarioConfirmado;
    } catch (...) {
        // An error in the login step ends the operation through Abort, and the original exception
        // is not passed on.
        rtl::Abort();
    }
    return conectou;
}

// Joins the codes with a carriage return: 10 and then 25 give 10, CR, 25. Repeats are not removed,
// so a blocked customer with two orders appears twice.
void TF_ExpedicaoNovoConsultaClienteSefaz::AdicionaMsg(const QString& codigo)
{
    sMsg = sMsg.isEmpty() ? codigo : sMsg + QChar(13) + codigo;
}

// Only the first row counts: the latest date and, for equal dates, the highest id. A customer with
// no history is reported as N, not blocked.
QString TF_ExpedicaoNovoConsultaClienteSefaz::SituacaoBloqueioCliente(double cliente)
{
    auto q = Consulta(this, QStringLiteral(R"SQL(SELECT H.TIPO
  FROM VORTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
 WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC)SQL"),
        {{"CODIGO_CLIENTE", cliente}});
    q->Open();
    return q->IsEmpty() ? QStringLiteral("N") : q->Fields(0)->AsString();
}

// Stores the registry's answer as an occurrence of the customer. The two file columns and their
// two values are added under the same condition, so the column list and the value list stay the
// same length with or without an XML text.
void TF_ExpedicaoNovoConsultaClienteSefaz::GravaOcorrenciaCliente(
    double cliente, const QString& cgc, const QString& historico, const QString& xml)
{
    const bool arquivo = !xml.isEmpty();
    auto q = Consulta(this,
        QStringLiteral(R"SQL(INSERT /*PRG #9001*/ INTO VORTA_FIN.OCORRENCIA_CLIENTE (
  SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, TIPO_OCORRENCIA,
  HISTORICO, DATA_CRIACAO, USUARIO)SQL")
            + (arquivo ? QStringLiteral(", ARQUIVO, NOME_ARQUIVO") : QString())
            + QStringLiteral(")\nVALUES (\n"
                             "  VORTA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'Z', 0,\n"
                             "  :HISTORICO, SYSDATE, USER")
            + (arquivo ? QStringLiteral(", :ARQUIVO, :NOME_ARQUIVO") : QString()) + QStringLiteral(")"),
        {{"CODIGO_CLIENTE", cliente}, {"HISTORICO", historico}});
    if (arquivo) {
        // Rebuilds the text so that each line ends in CR LF, whether it came with LF or CR LF. A
        // text that already ends in a line break gets one more empty line.
        QString linhas;
        for (const QString& linha : xml.split(QLatin1Char('\n')))
            linhas += QString(linha).remove(QLatin1Char('\r')) + QStringLiteral("\r\n");
        // The file name is the customer's CGC followed by day, month and year without separators:
        // day 5 of month 3 gives 0503 and then the four digits of the year.
        const rtl::TDecodedDate d = rtl::DecodeDate(rtl::Date());
        q->ParamByName(QStringLiteral("ARQUIVO"))->SetAsMemo(linhas);
        q->ParamByName(QStringLiteral("NOME_ARQUIVO"))
            ->SetAsString(
                cgc + QString::asprintf("%02d%02d%04d", d.Day, d.Month, d.Year) + QStringLiteral(".xml"));
    }
    q->ExecSQL();
}

// This row also acts within the same run: as the newest entry it makes SituacaoBloqueioCliente
// return B, so a later order of this customer is shown as blocked without another call to the
// registry.
void TF_ExpedicaoNovoConsultaClienteSefaz::GravaBloqueioCliente(double cliente)
{
    auto q
        = Consulta(this, QStringLiteral(R"SQL(INSERT /*PRG #9001*/ INTO VORTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (
  ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)
VALUES (
  VORTA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ',
  'B', :CODIGO_CLIENTE, USER, 7))SQL"),
            {{"CODIGO_CLIENTE", cliente}});
    q->ExecSQL();
}

// tipo picks the column: 1 writes the expedition status, 2 the remittance status. DECODE sets the
// other column to its own value, so the result of one check does not overwrite that of the other.
void TF_ExpedicaoNovoConsultaClienteSefaz::AtualizaSituacaoSefazPedido(
    const QString& situacao, int tipo, double pedido)
{
    auto q = Consulta(this, QStringLiteral(R"SQL(UPDATE /*PRG #9001*/ VORTA_VEN.PEDIDO
   SET SITUACAO_SEFAZ_EXPEDICAO = DECODE(:TIPO,1,:SITUACAO, SITUACAO_SEFAZ_EXPEDICAO),
       SITUACAO_SEFAZ_REMESSA   = DECODE(:TIPO,2,:SITUACAO, SITUACAO_SEFAZ_REMESSA  )
 WHERE SEQUENCIAL_PEDIDO = :PEDIDO)SQL"),
        {{"TIPO", tipo}, {"SITUACAO", situacao}, {"PEDIDO", pedido}});
    q->ExecSQL();
}

// Resets the results and handles one row per order and customer role. Each row takes one of three
// ways: already blocked, not a legal entity, or asked at the registry, whose answer decides what
// is written.
void TF_ExpedicaoNovoConsultaClienteSefaz::ConsultaClientesRomaneio(double romaneio)
{
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();
    LimpaResultado();

    // A shipment with location M takes only its orders with location L; a shipment with another
    // location takes all of its orders.
    const QString local
        = QStringLiteral(R"(   AND (  ( (R.LOCAL_EXPEDICAO = 'M')  and (PD.LOCAL_EXPEDICAO = 'L') ) OR
            (R.LOCAL_EXPEDICAO <> 'M')  )
)");
    // The name is padded and cut to 22 characters; with the 8-digit code and the hyphen that makes
    // the 31 of the second column. The nvl is needed because RPAD of a null is null in Oracle,
    // which would break the alignment.
    const QString colunas
        = QStringLiteral("       PD.CODIGO_EMPRESA, CL.CODIGO_CLIENTE, CL.CGC, CL.UF,\n"
                         "       SUBSTR(RPAD(nvl(CL.NOME_FANTAZIA, ' '), 22, ' '), 1, 22) NOME_FANTASIA, \n"
                         "       CL.TIPO_PESSOA\n");
    // One text with the shared pieces put in: a long chain of sums trips
    // the compiler's bounds check inside Qt's string builder.
    const QString sql = QStringLiteral(R"SQL(SELECT PD.SEQUENCIAL_PEDIDO, 1 TIPO_CONSULTA,
%1  FROM VORTA_VEN.PEDIDO PD, VORTA_VEN.CATEGORIA_PEDIDO CP, VORTA_VEN.ROMANEIO R,
       VORTA_FIN.CLIENTE CL
 WHERE PD.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND R.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO
   AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE
   AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1
   AND PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
%2UNION ALL
SELECT PD.SEQUENCIAL_PEDIDO, 2 TIPO_CONSULTA,
%1  FROM VORTA_VEN.PEDIDO PD, VORTA_VEN.CATEGORIA_PEDIDO CP, VORTA_VEN.ROMANEIO R,
       VORTA_FIN.CLIENTE CL
 WHERE PD.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
   AND R.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO
   AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE_REMESSA
   AND NVL(CP.GERAR_NOTA_REMESSA, 0) = 1
   AND PD.CODIGO_CLIENTE_REMESSA IS NOT NULL
   AND PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
%2 ORDER BY 1, 2)SQL")
                            .arg(colunas, local);
    // The first half of the union gives the order's own customer as type 1, the second the
    // remittance customer as type 2, so an order can come up twice, sorted next to each other.
    // Both halves share the one parameter.
    auto q = Consulta(this, sql, {{"SEQUENCIAL_ROMANEIO", romaneio}});
    q->Open();
    if (q->IsEmpty()) {
        AdicionaLinhaResultado(QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"), kPreto);
        // Leaves with bloqueado false and nothing pending, so a shipment with no matching orders
        // is not held back.
        return;
    }
    barraProgressoConsulta->SetPosition(0);
    barraProgressoConsulta->SetMax(q->RecordCount());
    lblConsultandoRomaneio->SetCaption(QStringLiteral("Consultando o Romaneio... ") + Codigo(romaneio));
    AdicionaLinhaResultado(kBorda, kPreto);
    AdicionaLinhaResultado(
        QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |"), kPreto);
    AdicionaLinhaResultado(kBorda, kPreto);
    while (!q->Eof()) {
        const double pedido = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        const int tipo = q->FieldByName(QStringLiteral("TIPO_CONSULTA"))->AsInteger();
        const double cliente = q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
        const double empresa = q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        const QString cgc = q->FieldByName(QStringLiteral("CGC"))->AsString();
        const QString uf = q->FieldByName(QStringLiteral("UF"))->AsString();
        const QString prefixo = QStringLiteral("|") + QString::asprintf("%8lld", qint64(pedido))
            + QStringLiteral("|") + QString::asprintf("%8lld", qint64(cliente)) + QStringLiteral("-")
            + q->FieldByName(QStringLiteral("NOME_FANTASIA"))->AsString() + QStringLiteral("|");
        // The customer's block is tested first, so a blocked one costs no call to the registry,
        // and the order's status columns are left untouched.
        if (SituacaoBloqueioCliente(cliente) == QLatin1String("B")) {
            AdicionaLinhaResultado(prefixo + QStringLiteral(" NAO CONSULTADO  |     SIM    |"), kVermelho);
            bloqueado = true;
            AdicionaMsg(Codigo(cliente));
        } else if (q->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() != QLatin1String("J")) {
            // Only customers of type J are looked up in the registry; the others are marked H
            // straight away, without an occurrence.
            AtualizaSituacaoSefazPedido(QStringLiteral("H"), tipo, pedido);
            AdicionaLinhaResultado(prefixo + QStringLiteral(" HABILITADO      |     NÃO    |"), kVerde);
        } else {
            try {
                const int result = F_SEFAZ->ConsultaCNPJ(empresa, cgc, uf);
                // Taken right after the call, before the next customer's lookup replaces it.
                const QString xml = F_SEFAZ->XMLCadastro.XML;
                const QString automatica = QStringLiteral("Consulta Automática Sefaz");
                if (result == TF_SEFAZ::Habilitado) {
                    GravaOcorrenciaCliente(cliente, cgc, automatica, xml);
                    AtualizaSituacaoSefazPedido(QStringLiteral("H"), tipo, pedido);
                    AdicionaLinhaResultado(
                        prefixo + QStringLiteral(" HABILITADO      |     NÃO    |"), kVerde);
                } else if (result == TF_SEFAZ::NaoHabilitado) {
                    GravaOcorrenciaCliente(cliente, cgc, automatica, xml);
                    // Blocks the customer itself, not just this order, so the block lasts beyond
                    // this shipment.
                    GravaBloqueioCliente(cliente);
                    AtualizaSituacaoSefazPedido(QStringLiteral("B"), tipo, pedido);
                    AdicionaLinhaResultado(
                        prefixo + QStringLiteral(" BLOQUEADO       |     SIM    |"), kVermelho);
                    bloqueado = true;
                    AdicionaMsg(Codigo(cliente));
                } else if (result == TF_SEFAZ::SemRetorno) {
                    GravaOcorrenciaCliente(cliente, cgc, automatica, xml);
                    // Stored as H, the same code as an enabled customer; only the line on the
                    // screen and the occurrence's XML tell the two apart.
                    AtualizaSituacaoSefazPedido(QStringLiteral("H"), tipo, pedido);
                    AdicionaLinhaResultado(
                        prefixo + QStringLiteral(" ISENTO          |     NÃO    |"), kVerde);
                } else {
                    // No answer from the registry: never exempt, never enabled.
                    GravaOcorrenciaCliente(cliente, cgc,
                        QStringLiteral(
                            "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por "
                            "problemas com conexão na Internet."),
                        xml);
                    AtualizaSituacaoSefazPedido(QStringLiteral("N"), tipo, pedido);
                    AdicionaLinhaResultado(
                        prefixo + QStringLiteral(" NAO CONSULTADO  |     NÃO    |"), kPreto);
                    // Counted apart from bloqueado: a customer who could not be checked is not
                    // blocked, and the caller can tell the two cases apart.
                    qtdeNaoConsultado += 1;
                }
            } catch (const std::exception&) {
                // An exception from the lookup or from the writes ends here, so one failing row
                // does not stop the rows after it.
                AdicionaLinhaResultado(QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"), kVermelho);
            }
        }
        barraProgressoConsulta->SetPosition(barraProgressoConsulta->Position() + 1);
        // Lets the window repaint and the bar move during the loop, which otherwise keeps the
        // thread busy until the last row.
        if (vcl::TApplication* app = Application())
            app->ProcessMessages();
        q->Next();
    }
    AdicionaLinhaResultado(kBorda, kPreto);
}

} // namespace kalder2
