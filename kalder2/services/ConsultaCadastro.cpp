/*
 * Looks up a taxpayer's state registration over HTTP, with a database cache in front, and reduces
 * the answer to one result code. ConsultaCNPJ drives the work: ExecutaConsultaCadastro takes the
 * XML from the cache or the middleware, LerDocumento parses it, and SemVeredito decides whether it
 * counts as a verdict. The registrations of an accepted answer stay in cadastros_, which
 * LerVariosCadastros walks when the status is 112, so it depends on the query that ran just
 * before. A failed request ends as a reason in MotivoRetorno and a false return.
 */
#include "services/ConsultaCadastro.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/Field.h"
#include "data/Query.h"
#include "net/NetExceptions.h"
#include "net/UrlEncoding.h"
#include "rtl/Exceptions.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace kalder2 {

namespace {

// Counted in UTF-16 units of the XML text. A longer answer is still used, but it is not stored, so
// the next query asks for it again.
constexpr int kMaxCache = 4000;
constexpr int kTempoLimitePadraoMs = 30000;
constexpr qint64 kTamanhoLimitePadrao = 4 * 1024 * 1024;

// No answer of the registry came (the request was refused, failed or was
// answered by something that is not the registry).
class ESemResposta : public rtl::Exception
{
public:
    using rtl::Exception::Exception;
};

// Keeps the ASCII digits only, so "01310-100" gives "01310100" and a text without digits gives an
// empty string.
QString Digitos(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

// Decodes in one pass from left to right and never rescans what it has written: "&amp;lt;" becomes
// "&lt;", not "<".
QString HtmlDecode(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QList<QPair<QString, QString>> named
        = {{QStringLiteral("amp"), QStringLiteral("&")}, {QStringLiteral("lt"), QStringLiteral("<")},
            {QStringLiteral("gt"), QStringLiteral(">")}, {QStringLiteral("quot"), QStringLiteral("\"")},
            {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QStringLiteral(" ")}};
    // Names are letters only and the semicolon is required; whatever does not match is copied
    // through as plain text.
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|[A-Za-z]+);"));
    QString out;
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        // Starts as the whole match, so an entity whose name is not in the table goes out
        // unchanged.
        QString replacement = m.captured(0);
        if (name.startsWith(QLatin1String("#x")))
            replacement = QString(QChar(char16_t(name.mid(2).toUInt(nullptr, 16))));
        else if (name.startsWith(QLatin1Char('#')))
            replacement = QString(QChar(char16_t(name.mid(1).toUInt())));
        else
            for (const auto& [n, v] : named)
                if (n == name)
                    replacement = v;
        out += replacement;
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

// "01310100" becomes "01310-100"; five characters or fewer come back as they are, so an empty code
// gets no stray hyphen.
QString ComHifen(const QString& cep)
{
    return cep.size() > 5 ? cep.left(5) + QLatin1Char('-') + cep.mid(5) : cep;
}

// The registry's answer as its parsed document says it: comments, a tag
// inside a text and a cut-short answer say nothing.
struct RespostaLida
{
    // Set only at the end of the parse, so an empty or malformed text leaves it false.
    bool completa = false;
    int status = 0; // cStat elements anywhere
    QString cStat;
    QString xMotivo;
    QString documento; // CNPJ or CPF the answer is about (infCons)
    // Each infCad's fields by tag (its address's too); a tag met twice is void.
    QList<QHash<QString, QString>> cadastros;
    // One flag for the whole answer: a repeated tag in one registration makes SemVeredito reject
    // them all.
    bool cadastroAmbiguo = false;
};

// Drops every leading mark, however many there are; a text without one is returned as it is.
QString SemBom(const QString& xml)
{
    qsizetype i = 0;
    while (i < xml.size() && xml.at(i) == QChar(0xFEFF))
        ++i;
    return i ? xml.mid(i) : xml;
}

// Walks the tokens once. pilha holds the names of the open elements, valor the text since the last
// tag, and folha tells whether the element being closed had no child. The fields read before an
// error remain in the result, so a caller must look at completa before it uses the others.
RespostaLida LerDocumento(const QString& xml)
{
    RespostaLida r;
    // The middleware may write HTML's named entities (&nbsp;), which XML does
    // not declare; they are read as text, not as a cut.
    static const QRegularExpression html(QStringLiteral("&(?!(?:amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);)"
                                                        "([A-Za-z][A-Za-z0-9]*);"));
    QString texto = SemBom(xml);
    // "&nbsp;" becomes "&amp;nbsp;", which the parser hands back as the text "&nbsp;" for
    // HtmlDecode to resolve later. Without this step the reader would stop at an undeclared
    // entity.
    texto.replace(html, QStringLiteral("&amp;\\1;"));
    QXmlStreamReader reader(texto);
    QStringList pilha;
    QString valor;
    bool folha = false;
    // Depth of the open infCad in pilha, or 0 outside one.
    int nivelCadastro = 0;
    bool raiz = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            raiz = true;
            // The local name, without a namespace prefix, so the comparisons below hold for
            // prefixed answers too.
            const QString nome = reader.name().toString();
            pilha << nome;
            valor.clear();
            folha = true;
            // Counted at any depth, so a second status anywhere in the document is noticed.
            if (nome == QLatin1String("cStat"))
                ++r.status;
            // The end branch stores leaves only, so this container leaves an empty entry as the
            // mark that LerVariosCadastros tests for.
            if (nome == QLatin1String("ender") && nivelCadastro > 0)
                r.cadastros.last().insert(nome, QString());
            // An infCad inside another one opens no new registration, because the depth is already
            // set.
            if (nome == QLatin1String("infCad") && nivelCadastro == 0) {
                nivelCadastro = int(pilha.size());
                r.cadastros.append(QHash<QString, QString>());
                folha = false;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // Appended, not assigned: a comment within a value splits its text into several
            // tokens.
            valor += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            const QString nome = pilha.takeLast();
            // pilha has already lost the closing element here. With infCad opened at depth 3,
            // closing a field leaves 3 names and the registration stays open; closing infCad
            // itself leaves 2 and ends it.
            if (nivelCadastro > 0 && pilha.size() < nivelCadastro) {
                nivelCadastro = 0;
            } else if (folha && nivelCadastro > 0) {
                QHash<QString, QString>& cadastro = r.cadastros.last();
                // Leaves of every depth below infCad share one flat table, so an address tag named
                // like another field counts as a repeat too.
                if (cadastro.contains(nome))
                    r.cadastroAmbiguo = true;
                cadastro.insert(nome, valor);
            } else if (folha && !pilha.isEmpty() && pilha.last() == QLatin1String("infCons")) {
                // Only direct children of infCons are taken. A registration's own CNPJ went to its
                // table above, and a cStat elsewhere raises the count without giving a value.
                if (nome == QLatin1String("cStat"))
                    r.cStat = valor;
                else if (nome == QLatin1String("xMotivo"))
                    r.xMotivo = valor;
                else if (nome == QLatin1String("CNPJ") || nome == QLatin1String("CPF"))
                    r.documento = valor;
            }
            folha = false;
            valor.clear();
            break;
        }
        default:
            break;
        }
    }
    // The loop also ends on a parse error, and a document cut short is one; an element must have
    // been seen as well.
    r.completa = raiz && !reader.hasError();
    // With two statuses the last one read would otherwise pass for the answer's status.
    if (r.status != 1)
        r.cStat.clear();
    return r;
}

// Statuses that are the registry's verdict on the taxpayer without a
// registration: not a taxpayer in the state (by CNPJ, IE or CPF).
bool NaoContribuinte(const QString& cStat)
{
    static const QStringList codigos = {QStringLiteral("259"), QStringLiteral("261"), QStringLiteral("264")};
    return codigos.contains(cStat);
}

// Compares digits, so punctuation does not matter. A requested document without digits matches
// nothing; otherwise two blank ones would count as equal.
bool MesmoDocumento(const QString& lido, const QString& pedido)
{
    const QString digitos = Digitos(pedido);
    return !digitos.isEmpty() && Digitos(lido) == digitos;
}

// The presence of the CNPJ tag decides, not its content: an empty CNPJ does not fall back to the
// CPF.
QString DocumentoDoCadastro(const QHash<QString, QString>& cadastro)
{
    return cadastro.contains(QStringLiteral("CNPJ")) ? cadastro.value(QStringLiteral("CNPJ"))
                                                     : cadastro.value(QStringLiteral("CPF"));
}

// Why a read answer is no verdict on the document asked; empty when it is one.
QString SemVeredito(const RespostaLida& r, const QString& documento)
{
    // Checked first, because the remaining fields of a broken answer may be partial.
    if (!r.completa)
        return QStringLiteral("Resposta incompleta da consulta.");
    if (r.status != 1)
        return QStringLiteral("Resposta com %1 situações da consulta (cStat); esperada uma.").arg(r.status);
    const bool cadastro = r.cStat == QLatin1String("111") || r.cStat == QLatin1String("112");
    // Any other status is a rejection; the registry's own reason is preferred over the generic
    // text.
    if (!cadastro && !NaoContribuinte(r.cStat))
        return r.xMotivo.isEmpty() ? QStringLiteral("Resposta sem veredito sobre o contribuinte.")
                                   : r.xMotivo;
    if (!MesmoDocumento(r.documento, documento))
        return QStringLiteral("Resposta sobre outro documento (%1) que não o consultado (%2).")
            .arg(r.documento, documento);
    // A non-taxpayer verdict carries no registration to examine.
    if (!cadastro)
        return {};
    if (r.cadastros.isEmpty() || r.cadastroAmbiguo)
        return QStringLiteral("Resposta sem a situação do cadastro (cSit).");
    // One registration that fails voids the whole answer, so those kept in cadastros_ have all
    // passed.
    for (const auto& cadastro : r.cadastros) {
        if (cadastro.value(QStringLiteral("cSit")).isEmpty())
            return QStringLiteral("Resposta sem a situação do cadastro (cSit).");
        if (!MesmoDocumento(DocumentoDoCadastro(cadastro), documento))
            return QStringLiteral("Resposta com cadastro de outro documento (%1) que não o consultado (%2).")
                .arg(DocumentoDoCadastro(cadastro), documento);
    }
    return {};
}

// Leaves both situations empty, so no status of an earlier step can be taken for a verdict; the
// XML is kept.
void SemSituacao(TXMLCadastro& c, const QString& motivo)
{
    c.SituacaoCadastro.clear();
    c.SituacaoRetorno.clear();
    c.MotivoRetorno = motivo;
}

} // namespace

TConsultaCadastro::TConsultaCadastro(rtl::TComponent* owner)
    : owner_(owner)
{
    httpSettings_.ConnectTimeoutMs = 12000;
    httpSettings_.ReadTimeoutMs = 12000;
    httpSettings_.FollowRedirects = false;
}

// Replaces the constructor's settings as a whole, so the 12-second limits hold only if the caller
// repeats them. The redirect flag is forced off after the copy, which a caller cannot override.
void TConsultaCadastro::SetHttpSettings(const net::HttpSettings& settings)
{
    httpSettings_ = settings;
    httpSettings_.FollowRedirects = false;
}

// The one test for both reading and writing the cache, made with the same parse and checks as a
// live answer.
bool TConsultaCadastro::RespostaSobreContribuinte(const QString& xml, const QString& documento)
{
    return SemVeredito(LerDocumento(xml), documento).isEmpty();
}

bool TConsultaCadastro::FindString(const QString& sSubString, const QString& sString)
{
    return sString.contains(sSubString, Qt::CaseSensitive);
}

// A plain text search: the opening tag must have no attributes, and the first closing tag counts.
// For "a" in "<a>xy</a>", from is 3 and end is 5, which gives "xy". A missing tag, or a closing
// one that comes first, gives an empty string.
QString TConsultaCadastro::GetValueTag(const QString& sTag, const QString& sXML)
{
    const QString open = QLatin1Char('<') + sTag + QLatin1Char('>');
    const qsizetype start = sXML.indexOf(open);
    const qsizetype end = sXML.indexOf(QStringLiteral("</") + sTag + QLatin1Char('>'));
    if (start < 0 || end < 0)
        return {};
    const qsizetype from = start + open.size();
    return end > from ? sXML.mid(from, end - from) : QString();
}

void TConsultaCadastro::Progresso(const QString& texto)
{
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (OnProgresso)
        OnProgresso(texto);
}

// The code is bound as a number, so a blank or non-numeric one returns before any query is made. A
// city that is not found gives an empty name.
QString TConsultaCadastro::Cidade(const QString& cMun, const QString& uf)
{
    bool numero = false;
    const double codigo = cMun.trimmed().toDouble(&numero);
    if (!numero)
        return {};
    auto q = Consulta(owner_, QStringLiteral(R"SQL(SELECT DESCRICAO FROM VORTA_FIN.CIDADE
 WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE
   AND UF = :UF)SQL"),
        {{"CODIGO_MUNICIPIO_IBGE", codigo}, {"UF", uf}});
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// A missing tag empties its field, but with comEndereco false the address fields keep what they
// held. The CEP is left to the callers, and UF has to be set before Cidade uses it.
void TConsultaCadastro::LerCadastro(const QHash<QString, QString>& infCad, TXMLCadastro& c, bool comEndereco)
{
    const auto campo = [&infCad](const char* tag) { return infCad.value(QLatin1String(tag)); };
    c.SituacaoCadastro = campo("cSit");
    c.Nome = HtmlDecode(campo("xNome"));
    c.Fantasia = HtmlDecode(campo("xFant"));
    c.CNPJ = campo("CNPJ");
    c.IE = campo("IE");
    c.UF = campo("UF");
    c.RegimeApuracao = campo("xRegApur");
    c.CNAE = campo("CNAE");
    if (!comEndereco)
        return;
    c.Endereco = HtmlDecode(campo("xLgr"));
    const QString complemento = HtmlDecode(campo("xCpl"));
    // "RUA A" with the complement "SALA 2" becomes "RUA A, SALA 2".
    if (!complemento.isEmpty())
        c.Endereco += QStringLiteral(", ") + complemento;
    c.Numero = campo("nro");
    c.Bairro = HtmlDecode(campo("xBairro"));
    c.Cidade.clear();
    if (infCad.contains(QStringLiteral("xMun")))
        c.Cidade = HtmlDecode(campo("xMun"));
    // A missing name or a lone hyphen is replaced by a look-up of the municipality code.
    if ((c.Cidade.isEmpty() || c.Cidade == QLatin1String("-")) && infCad.contains(QStringLiteral("cMun")))
        c.Cidade = Cidade(campo("cMun"), c.UF);
}

// One block purges, replaces and inserts, so a CNPJ and UF pair keeps a single row from this
// method. The purge cannot hit a row still in use: on day 10 it removes rows up to the start of
// day 8, while the reader accepts the last 24 hours. The insert gives no value for data, so the
// table has to supply it.
void TConsultaCadastro::GravaCache(const QString& CNPJ, const QString& UF, const QString& xml)
{
    auto grava = Consulta(owner_, QStringLiteral(R"SQL(begin
delete VORTA.CACHE_CADASTRO where data <= trunc(sysdate-2);
delete VORTA.CACHE_CADASTRO where cnpj = :pCNPJ and uf= :pUF;
insert into VORTA.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML);
end;)SQL"),
        {{"pCNPJ", CNPJ}, {"pUF", UF}, {"pXML", xml}});
    grava->ExecSQL();
}

// False becomes SemResposta in ConsultaCNPJ. True does not mean a verdict: without configuration,
// or after a database error, it comes with an empty SituacaoRetorno, which ends as SemRetorno.
bool TConsultaCadastro::ExecutaConsultaCadastro(
    const QString& CNPJ, const QString& UF, TXMLCadastro& Cadastro)
{
    // Emptied before anything can fail, so LerVariosCadastros never sees the registrations of an
    // earlier query.
    cadastros_.clear();
    auto par = Consulta(owner_,
        QStringLiteral(
            R"SQL(select e.cgc cnpj, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha,
       p.edoc_tempo_limite, p.edoc_tamanho_limite
from vorta_fis.empresa e, vorta_nfe.parametros p
where e.codigo_empresa = p.codigo_empresa
and e.codigo_empresa = vorta.pkg_vorta.get_empresa)SQL"));
    par->Open();
    if (par->IsEmpty()) {
        SemSituacao(Cadastro, QStringLiteral("Parametros NFE não configurado para a empresa"));
        return true;
    }
    const QString cgc = par->FieldByName(QStringLiteral("cnpj"))->AsString();
    const QString host = par->FieldByName(QStringLiteral("edoc_host"))->AsString().trimmed();
    const QString porta = par->FieldByName(QStringLiteral("edoc_porta"))->AsString();
    const QString grupo = par->FieldByName(QStringLiteral("edoc_grupo"))->AsString();
    const QString usuario = par->FieldByName(QStringLiteral("edoc_usuario"))->AsString();
    const QString senha = par->FieldByName(QStringLiteral("edoc_senha"))->AsString();
    const QString base = (host.left(4) != QLatin1String("http") ? QStringLiteral("http://") + host : host)
        + QLatin1Char(':') + porta;
    // The whole request and its answer are bounded, whatever the settings
    // the caller gave: a dripped or endless answer is no answer.
    net::HttpSettings settings = httpSettings_;
    const double tempo = par->FieldByName(QStringLiteral("edoc_tempo_limite"))->AsFloat();
    const double tamanho = par->FieldByName(QStringLiteral("edoc_tamanho_limite"))->AsFloat();
    // Capped at an hour while still a double, so a huge setting cannot overflow the int: 2.5 gives
    // 2500 ms, 9999 gives 3,600,000 ms.
    if (tempo > 0)
        settings.TotalTimeoutMs = int(std::min(tempo, 3600.0) * 1000);
    else if (settings.TotalTimeoutMs <= 0)
        settings.TotalTimeoutMs = kTempoLimitePadraoMs;
    // Kilobytes to bytes, with a cap of 1 GB; 512 gives 524,288 bytes.
    if (tamanho > 0)
        settings.MaxBodyBytes = qint64(std::min(tamanho, 1024.0 * 1024.0) * 1024);
    else if (settings.MaxBodyBytes <= 0)
        settings.MaxBodyBytes = kTamanhoLimitePadrao;
    par->Close();

    auto cache = Consulta(owner_,
        QStringLiteral(
            R"(select xml from VORTA.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and data >= (sysdate - 1))"),
        {{"pCNPJ", CNPJ}, {"pUF", UF}});
    cache->Open();
    QString cached = cache->IsEmpty() ? QString() : cache->FieldByName(QStringLiteral("xml"))->AsString();
    cache->Close();
    // A row that says nothing about the taxpayer asked (one kept before it
    // was checked so) is asked again.
    if (!RespostaSobreContribuinte(cached, CNPJ))
        cached.clear();

    try {
        if (!cached.isEmpty()) {
            Cadastro.XML = cached;
        } else {
            net::HttpResponse response;
            try {
                net::HttpClient client(settings);
                client.SetHeader(QStringLiteral("encode"), QStringLiteral("true"));
                // cgc is the asking company's own number; the taxpayer asked about travels only in
                // the query, as CNPJConsCad.
                client.SetHeader(QStringLiteral("cnpj"), cgc);
                client.SetHeader(QStringLiteral("grupo"), grupo);
                client.SetBasicAuth(usuario, senha);
                const QString url = net::WithQuery(base + QStringLiteral("/ManagerAPIWeb/nfe/conscad"),
                    {{QStringLiteral("grupo"), grupo}, {QStringLiteral("cnpj"), cgc},
                        {QStringLiteral("CNPJConsCad"), CNPJ}, {QStringLiteral("UF"), UF}});
                response = client.Get(url);
            } catch (const net::ENetError& e) {
                // Refused before it was sent (a header value with a line break, say).
                throw ESemResposta(e.Message());
            }
            if (!response.IsSuccess())
                throw ESemResposta(response.ErrorMessage());
            // A byte-order mark before the declaration is no part of the document.
            Cadastro.XML = SemBom(response.Text());
            // A rejection is never stored, so the next call asks again instead of repeating it
            // from the cache.
            if (Cadastro.XML.size() <= kMaxCache && RespostaSobreContribuinte(Cadastro.XML, CNPJ))
                GravaCache(CNPJ, UF, Cadastro.XML);
        }
        const QString& xml = Cadastro.XML;
        // Cached and fresh texts go through the same reading from here on.
        const RespostaLida lida = LerDocumento(xml);
        // The middleware's error text has no status; a name may hold the word.
        if (lida.status == 0) {
            if (!FindString(QStringLiteral("EXCEPTION"), xml)
                && !FindString(QStringLiteral("EspdManNFeException"), xml))
                throw ESemResposta(QStringLiteral("Resposta sem a situação da consulta (cStat)."));
            // The longer word is removed first; taking out "EXCEPTION" before it, ignoring case,
            // would leave "EspdManNFe" behind. "EXCEPTION|EspdManNFeException|Timeout;" ends as
            // "Timeout".
            QString motivo = xml;
            motivo.remove(QStringLiteral("EspdManNFeException"), Qt::CaseInsensitive);
            motivo.remove(QStringLiteral("EXCEPTION"), Qt::CaseInsensitive);
            motivo.remove(QLatin1Char('|'));
            motivo.remove(QLatin1Char(';'));
            // The middleware's failure says nothing about the taxpayer.
            SemSituacao(Cadastro, motivo);
            return false;
        }
        // Copied before the verdict check, so a rejected answer still shows its code.
        Cadastro.SituacaoRetorno = lida.cStat;
        Cadastro.MotivoRetorno = lida.xMotivo;
        // A rejection of the request or of the service (108, 656, ...), an
        // answer that cannot be read whole, one with two statuses or about
        // another document is no verdict: the caller keeps the status and
        // reason to show, and the taxpayer counts as not checked.
        const QString semVeredito = SemVeredito(lida, CNPJ);
        if (!semVeredito.isEmpty()) {
            // For an unexpected status SemVeredito hands back the registry's own reason, which is
            // already in place; its other texts replace that reason.
            if (semVeredito != lida.xMotivo)
                Cadastro.MotivoRetorno = semVeredito;
            return false;
        }
        // Kept only after the verdict check.
        cadastros_ = lida.cadastros;
        if (!cadastros_.isEmpty()) {
            LerCadastro(cadastros_.first(), Cadastro, true);
            // Digits only here; ConsultaCNPJ adds the hyphen.
            Cadastro.CEP = Digitos(cadastros_.first().value(QStringLiteral("CEP")));
        }
    } catch (const ESemResposta& e) {
        // This handler must stand before the one for rtl::Exception, its base class, or a failed
        // request would return true.
        SemSituacao(Cadastro, e.Message());
        return false;
    } catch (const rtl::Exception& e) {
        SemSituacao(Cadastro, e.Message());
    }
    return true;
}

// For status 111 the registration comes from c, for 112 from LerVariosCadastros; otherwise
// XMLCadastro holds just the XML, status and reason.
int TConsultaCadastro::ConsultaCNPJ(const QString& CNPJ, const QString& UF)
{
    Progresso(QStringLiteral("Incializando variáveis de ambiente"));
    XMLCadastro = TXMLCadastro();
    Progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
    TXMLCadastro c;
    // Stays true when an exception escapes the call, so that case ends as SemRetorno and not as
    // SemResposta.
    bool respondeu = true;
    try {
        respondeu = ExecutaConsultaCadastro(CNPJ, UF, c);
        XMLCadastro.XML = c.XML;
        Progresso(QStringLiteral("Analisando retorno"));
        XMLCadastro.SituacaoRetorno = c.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = c.MotivoRetorno;
        Progresso(QStringLiteral("Retorno: ") + c.SituacaoRetorno + QStringLiteral(" - ") + c.MotivoRetorno);
    } catch (const std::exception&) {
        XMLCadastro.SituacaoRetorno.clear();
        Progresso(QStringLiteral("Conexão com eDoc falhou"));
    }
    // Tested before the status, because a refused answer can still carry 111, for instance one
    // about another document.
    if (!respondeu)
        return SemResposta;

    if (XMLCadastro.SituacaoRetorno == QLatin1String("111")) {
        const TXMLCadastro resposta = XMLCadastro;
        XMLCadastro = c;
        XMLCadastro.XML = resposta.XML;
        XMLCadastro.SituacaoRetorno = resposta.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = resposta.MotivoRetorno;
        XMLCadastro.CEP = ComHifen(c.CEP);
        if (OnEnderecoLido)
            OnEnderecoLido(XMLCadastro);
        // Any situation other than "1" counts as not enabled.
        return XMLCadastro.SituacaoCadastro == QLatin1String("1") ? Habilitado : NaoHabilitado;
    }
    if (XMLCadastro.SituacaoRetorno == QLatin1String("112"))
        return LerVariosCadastros(CNPJ);
    return SemRetorno;
}

// Settles on one of several registrations: the first that is enabled or has the client's IE, else
// the last. With situations 0, 1, 0 and no matching IE it stops at the second and returns
// Habilitado.
int TConsultaCadastro::LerVariosCadastros(const QString& CNPJ)
{
    auto cli = Consulta(owner_,
        QStringLiteral(R"SQL(select vorta.so_numero(c.inscricao_estadual) inscricao_estadual 
  from vorta_fin.cliente c                                      
where vorta.so_numero(c.cgc) = vorta.so_numero(:CNPJ)           )SQL"),
        {{"CNPJ", CNPJ}});
    cli->Open();
    const QString ieCliente = cli->IsEmpty() ? QString() : cli->Fields(0)->AsString();
    cli->Close();
    int result = SemResposta;
    // XMLCadastro is overwritten in each round, so it ends up holding the registration that gave
    // the result.
    for (const auto& elemento : cadastros_) {
        const bool comEndereco = elemento.contains(QStringLiteral("ender"));
        LerCadastro(elemento, XMLCadastro, comEndereco);
        if (comEndereco) {
            XMLCadastro.CEP = ComHifen(elemento.value(QStringLiteral("CEP")));
            // Called for each registration with an address up to the chosen one, not just for that
            // one.
            if (OnEnderecoLido)
                OnEnderecoLido(XMLCadastro);
        }
        result = XMLCadastro.SituacaoCadastro == QLatin1String("1") ? Habilitado : NaoHabilitado;
        if (XMLCadastro.SituacaoCadastro == QLatin1String("1") || XMLCadastro.IE == ieCliente)
            break;
    }
    return result;
}

} // namespace kalder2
