/*
 * Serves registry answers for one GET path, either scripted by a test or built from the query
 * itself. The constructor registers a single route whose handler checks credentials, then query
 * keys, then headers, and only after that picks a body: the one set for this CNPJ and UF, else the
 * default, else a generated rejection. The static builders end in answerXml or plain text and
 * return bytes that can be handed to the setters. Setters and handler share their state under the
 * base class's lock, so answers can change while the server runs.
 */
#include "support/fakes/FakeNfeMiddleware.h"

#include <QRegularExpression>

namespace testsupport {

const QString FakeNfeMiddleware::Path = QStringLiteral("/ManagerAPIWeb/nfe/conscad");

namespace {

// toHtmlEscaped handles <, >, & and double quotes but leaves the apostrophe. That one is replaced
// afterwards, since the & of &#39; would otherwise be escaped again.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

QString element(const QString& tag, const QString& value)
{
    return u'<' % tag % u'>' % escaped(value) % u"</" % tag % u'>';
}

// An empty value yields no tag, where element() would write an empty pair such as <xCpl></xCpl>.
QString optionalElement(const QString& tag, const QString& value)
{
    return value.isEmpty() ? QString() : element(tag, value);
}

QString infCad(const FakeNfeMiddleware::Registration& r)
{
    QString xml = u"<infCad>" % element(QStringLiteral("IE"), r.ie) % element(QStringLiteral("CNPJ"), r.cnpj)
        % element(QStringLiteral("UF"), r.uf) % element(QStringLiteral("cSit"), r.cSit)
        % element(QStringLiteral("indCredNFe"), QStringLiteral("1"))
        % element(QStringLiteral("indCredCTe"), QStringLiteral("4"))
        % element(QStringLiteral("xNome"), r.xNome) % optionalElement(QStringLiteral("xFant"), r.xFant)
        % optionalElement(QStringLiteral("xRegApur"), r.xRegApur)
        % optionalElement(QStringLiteral("CNAE"), r.cnae)
        % element(QStringLiteral("dIniAtiv"), QStringLiteral("2001-03-15"))
        % element(QStringLiteral("dUltSit"), QStringLiteral("2019-07-01"));
    // Without an address the whole element is absent. Within it only xCpl, cMun and CEP can drop
    // out singly; the rest are written even when empty.
    if (r.hasAddress) {
        xml += u"<ender>" % element(QStringLiteral("xLgr"), r.xLgr) % element(QStringLiteral("nro"), r.nro)
            % optionalElement(QStringLiteral("xCpl"), r.xCpl) % element(QStringLiteral("xBairro"), r.xBairro)
            % optionalElement(QStringLiteral("cMun"), r.cMun) % element(QStringLiteral("xMun"), r.xMun)
            % optionalElement(QStringLiteral("CEP"), r.cep) % u"</ender>";
    }
    return xml + u"</infCad>";
}

} // namespace

FakeNfeMiddleware::FakeNfeMiddleware()
{
    // on() takes a regular expression, so the literal path is escaped first.
    on(QStringLiteral("GET"), QRegularExpression::escape(Path),
        [this](const RecordedRequest& request, const QStringList&) { return answer(request); });
}

FakeNfeMiddleware::~FakeNfeMiddleware()
{
    // The base destructor stops the server too, but by then answers_ and the credentials would be
    // gone while a request could still be reading them.
    stop();
}

void FakeNfeMiddleware::setCredentials(const QString& user, const QString& password)
{
    // One lock covers both fields, so no request is checked against a new user and an old
    // password.
    auto guard = lock();
    user_ = user;
    password_ = password;
}

void FakeNfeMiddleware::setAnswer(const QString& cnpj, const QString& uf, const QByteArray& body, int status)
{
    auto guard = lock();
    // Keys have the form "123|SP"; setting the same pair again replaces its answer.
    answers_.insert(cnpj + u'|' + uf, {body, status});
}

void FakeNfeMiddleware::setDefaultAnswer(const QByteArray& body, int status)
{
    auto guard = lock();
    default_ = Scripted{body, status};
}

FakeAnswer FakeNfeMiddleware::answer(const RecordedRequest& request)
{
    // dispatch() already holds this mutex when it calls the handler; it is recursive, so locking
    // again does not deadlock.
    auto guard = lock();
    if (!user_.isEmpty() && (request.basicUser() != user_ || request.basicPassword() != password_)) {
        FakeAnswer denied = FakeAnswer::text(401, "Acesso negado: usuário ou senha inválidos.");
        // Clients that send Basic credentials only when challenged need this header to try again.
        denied.headers.append(
            {QStringLiteral("WWW-Authenticate"), QStringLiteral("Basic realm=\"ManagerAPIWeb\"")});
        return denied;
    }
    // Presence is enough: "grupo=" without a value passes. The first missing key ends the check
    // and is named in the answer.
    for (const char* key : {"grupo", "cnpj", "CNPJConsCad", "UF"}) {
        if (!request.hasParam(QString::fromLatin1(key)))
            return FakeAnswer::text(
                400, exceptionAnswer(u"Parâmetro obrigatório não informado: " % QString::fromLatin1(key)));
    }
    for (const char* name : {"encode", "cnpj", "grupo"}) {
        if (!request.hasHeader(QString::fromLatin1(name)))
            return FakeAnswer::text(
                400, exceptionAnswer(u"Cabeçalho obrigatório não informado: " % QString::fromLatin1(name)));
    }
    // Built just as in setAnswer and with no normalising, so a punctuated CNPJ does not find an
    // answer stored under bare digits.
    const QString key
        = request.param(QStringLiteral("CNPJConsCad")) + u'|' + request.param(QStringLiteral("UF"));
    if (const auto found = answers_.constFind(key); found != answers_.constEnd())
        return FakeAnswer::xml(found->status, found->body);
    if (default_)
        return FakeAnswer::xml(default_->status, default_->body);
    return FakeAnswer::xml(200,
        rejectionAnswer(request.param(QStringLiteral("UF")), request.param(QStringLiteral("CNPJConsCad"))));
}

// cStat is not derived from the number of registrations, so the caller must pass a code that fits
// the list. An empty list leaves only the head elements.
QByteArray FakeNfeMiddleware::answerXml(const QString& cStat, const QString& xMotivo, const QString& uf,
    const QString& cnpj, const QList<Registration>& registrations)
{
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                  u"<retConsCad versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons>"
        % element(QStringLiteral("verAplic"), QStringLiteral("SP_NFE_PL_TESTE"))
        % element(QStringLiteral("cStat"), cStat) % element(QStringLiteral("xMotivo"), xMotivo)
        % element(QStringLiteral("UF"), uf) % element(QStringLiteral("CNPJ"), cnpj)
        % element(QStringLiteral("dhCons"), QStringLiteral("2024-05-10T10:15:30-03:00"))
        % element(QStringLiteral("cUF"), QStringLiteral("35"));
    for (const Registration& r : registrations)
        xml += infCad(r);
    xml += u"</infCons></retConsCad>";
    // Must stay UTF-8 to agree with the XML declaration, as xMotivo and xRegApur carry accents.
    return xml.toUtf8();
}

// The registration is a copy, so overwriting cSit leaves the caller's object as it was.
QByteArray FakeNfeMiddleware::enabledAnswer(Registration registration)
{
    registration.cSit = QStringLiteral("1");
    return answerXml(QStringLiteral("111"), QStringLiteral("Consulta cadastro com uma ocorrência"),
        registration.uf, registration.cnpj, {registration});
}

// Keeps cStat 111 because the query still finds one entry; only cSit differs from enabledAnswer.
QByteArray FakeNfeMiddleware::notEnabledAnswer(Registration registration)
{
    registration.cSit = QStringLiteral("0");
    return answerXml(QStringLiteral("111"), QStringLiteral("Consulta cadastro com uma ocorrência"),
        registration.uf, registration.cnpj, {registration});
}

QByteArray FakeNfeMiddleware::severalAnswer(
    const QString& uf, const QString& cnpj, const QList<Registration>& registrations)
{
    return answerXml(QStringLiteral("112"), QStringLiteral("Consulta cadastro com mais de uma ocorrência"),
        uf, cnpj, registrations);
}

QByteArray FakeNfeMiddleware::rejectionAnswer(
    const QString& uf, const QString& cnpj, const QString& cStat, const QString& xMotivo)
{
    return answerXml(cStat, xMotivo, uf, cnpj, {});
}

// Not XML, so the message goes in unescaped: "x" becomes "EspdManNFeException|x;".
QByteArray FakeNfeMiddleware::exceptionAnswer(const QString& message)
{
    return (u"EspdManNFeException|" % message % u";").toUtf8();
}

} // namespace testsupport
