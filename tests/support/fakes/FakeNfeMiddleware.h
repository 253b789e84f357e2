#pragma once

#include "support/fakes/FakeServer.h"

#include <QHash>
#include <QList>

namespace testsupport {

// The NF-e middleware that relays taxpayer-registry queries: GET
// /ManagerAPIWeb/nfe/conscad?grupo=&cnpj=&CNPJConsCad=&UF= with the headers
// "encode", "cnpj" and "grupo" and basic authentication, answering the
// registry's XML (retConsCad). A missing query key or header gets 400 with
// the middleware's exception text, wrong credentials 401.
class FakeNfeMiddleware : public FakeServer
{
public:
    static const QString Path;

    // One infCad element of the registry's answer; empty optional fields are left out.
    struct Registration
    {
        QString cnpj;
        QString ie;
        QString uf = QStringLiteral("SP");
        QString cSit = QStringLiteral("1");
        QString xNome = QStringLiteral("EMPRESA TESTE LTDA");
        QString xFant;
        QString xRegApur = QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO");
        QString cnae = QStringLiteral("4634601");
        bool hasAddress = true; // the <ender> element
        QString xLgr = QStringLiteral("RUA DAS FLORES");
        QString nro = QStringLiteral("100");
        QString xCpl;
        QString xBairro = QStringLiteral("CENTRO");
        QString cMun = QStringLiteral("3550308");
        QString xMun = QStringLiteral("SAO PAULO");
        QString cep = QStringLiteral("01001000");
    };

    FakeNfeMiddleware();
    ~FakeNfeMiddleware() override;

    // Only these credentials pass; an empty user accepts any request.
    void setCredentials(const QString& user, const QString& password);
    // The answer for one CNPJConsCad and UF (exactly as sent).
    void setAnswer(const QString& cnpj, const QString& uf, const QByteArray& body, int status = 200);
    // The answer for every other query; until set, a "not registered" rejection for the query's CNPJ and UF.
    void setDefaultAnswer(const QByteArray& body, int status = 200);

    // retConsCad with cStat, xMotivo and the infCad elements given.
    static QByteArray answerXml(const QString& cStat, const QString& xMotivo, const QString& uf,
        const QString& cnpj, const QList<Registration>& registrations);
    // cStat 111, one registration with cSit 1 / 0.
    static QByteArray enabledAnswer(Registration registration);
    static QByteArray notEnabledAnswer(Registration registration);
    // cStat 112, several registrations for one CNPJ.
    static QByteArray severalAnswer(
        const QString& uf, const QString& cnpj, const QList<Registration>& registrations);
    // A rejection without infCad (259: CNPJ not registered in the state).
    static QByteArray rejectionAnswer(const QString& uf, const QString& cnpj,
        const QString& cStat = QStringLiteral("259"),
        const QString& xMotivo
        = QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"));
    // The middleware's own error text ("EspdManNFeException|...;"), answered with status 200.
    static QByteArray exceptionAnswer(const QString& message);

private:
    struct Scripted
    {
        QByteArray body;
        int status = 200;
    };

    FakeAnswer answer(const RecordedRequest& request);

    QString user_;
    QString password_;
    QHash<QString, Scripted> answers_;
    std::optional<Scripted> default_;
};

} // namespace testsupport
