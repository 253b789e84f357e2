#pragma once

#include "support/fakes/FakeServer.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>

#include <functional>

namespace testsupport {

// The card operator's checkout API with its OAuth2 token endpoint. The token
// endpoint takes a POST with basic authentication (client id and secret) and
// answers access_token, token_type and expires_in; every other route wants
// "Authorization: Bearer <a token it issued or was told to accept>" and answers
// 401 otherwise. Routes (below the configurable paths):
//   POST   products                 create a link (201, the link with id and shortUrl)
//   PUT    products/{id}            update a link
//   GET    products/{id}            the link
//   DELETE products/{id}            delete a link (204)
//   GET    products/reference/{ref} the link whose "reference" (sent when it was created) is ref; 404 when
//   none GET    products/{id}/payments   the link's payment (orders[0].payment); 404 with an empty body for
//   an unknown link GET    orders/{orderNumber}     the payment by order number PUT
//   orders/{orderNumber}/capture[?amount=]  and  /void[?amount=]   {"success", "status", ...}
// Errors carry the API's error body {"message": ...}.
class FakeCardApi : public FakeServer
{
public:
    struct Paths
    {
        QString token = QStringLiteral("/api/v1/token");
        QString products = QStringLiteral("/api/v1/products");
        QString orders = QStringLiteral("/api/v1/orders");
    };

    // The payment of a link, as "GET products/{id}/payments" shows it.
    struct Payment
    {
        QString orderNumber = QStringLiteral("a1b2c3d4e5");
        QString status = QStringLiteral("Paid");
        qint64 price = 0; // cents
        QString createdDate = QStringLiteral("2024-05-10T14:30:00");
        int numberOfPayments = 1;
    };

    // A payment found by order number.
    struct Order
    {
        QString orderNumber;
        QString status = QStringLiteral("Paid");
        qint64 unitPrice = 0; // cents
        bool hasItem = true;
        QString createdDate = QStringLiteral("2024-05-10T14:30:00");
        QString finishedDate = QStringLiteral("2024-05-10T14:31:10");
        QString authorizationCode = QStringLiteral("123456");
        QString brand = QStringLiteral("Visa");
    };

    FakeCardApi();
    explicit FakeCardApi(Paths paths);
    ~FakeCardApi() override;

    const Paths& paths() const { return paths_; }

    // Credentials the token endpoint accepts.
    void setClientCredentials(const QString& clientId, const QString& clientSecret);
    // The token the next token request gets, and its lifetime in seconds.
    void setNextToken(const QString& token, int expiresIn = 1200);
    // A token taken as valid without being issued (one already stored, say).
    void acceptToken(const QString& token);
    void revokeTokens();
    int tokensIssued() const;

    // Id of the next link created (otherwise "link-<n>").
    void setNextLinkId(const QString& id);
    // expirationDate put on the links created from now on (none when empty).
    void setLinkExpiration(const QString& expirationDate);
    void addLink(const QString& id, const QJsonObject& link = {});
    bool hasLink(const QString& id) const;
    int linkCount() const;
    // Called with each link created, after it is stored and before its answer
    // goes (on the server's thread): a test ends the client's session there.
    void setOnLinkCreated(std::function<void(const QString& id)> handler);
    QJsonObject link(const QString& id) const;

    void setPayment(const QString& linkId, const Payment& payment);
    void addOrder(const Order& order);
    // The "status" of capture and void answers for an order (otherwise 2 for a capture, 5 for a void).
    void setTransactionStatus(const QString& orderNumber, int status);

    static QByteArray errorBody(const QString& message);

private:
    FakeAnswer token(const RecordedRequest& request);
    bool authorised(const RecordedRequest& request) const;
    FakeAnswer createLink(const RecordedRequest& request);
    FakeAnswer linkRoute(const RecordedRequest& request, const QString& id);
    FakeAnswer payments(const QString& id) const;
    FakeAnswer byReference(const QString& reference) const;
    FakeAnswer order(const QString& orderNumber) const;
    FakeAnswer transaction(const QString& orderNumber, const QString& operation) const;

    Paths paths_;
    QString clientId_;
    QString clientSecret_;
    QString nextToken_ = QStringLiteral("token-1");
    int expiresIn_ = 1200;
    QSet<QString> tokens_;
    int tokensIssued_ = 0;
    QString nextLinkId_;
    int linksCreated_ = 0;
    QString linkExpiration_;
    QHash<QString, QJsonObject> links_;
    std::function<void(const QString&)> onLinkCreated_;
    QHash<QString, Payment> payments_;
    QHash<QString, Order> orders_;
    QHash<QString, int> transactionStatus_;
};

} // namespace testsupport
