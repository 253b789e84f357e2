/*
 * Plays a card checkout API over HTTP, with its tokens, links, payments and orders kept in memory.
 * The constructor binds each route to a handler; apart from the token route, a route first checks
 * the bearer token, and the handler then looks up or changes the stored state and builds the
 * answer. Tests prepare and inspect that same state from outside the server's thread, so access to
 * it goes through lock(). Payments and orders are separate stores: a payment set for a link does
 * not make its order number known to the order route.
 */
#include "support/fakes/FakeCardApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <utility>

namespace testsupport {

namespace {

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Amounts arrive as digit strings and go back as numbers, as the API does.
QJsonValue asNumber(const QJsonValue& value)
{
    if (value.isString()) {
        bool ok = false;
        // A string counts as a number only when all of it is a whole number: "1500" becomes 1500,
        // while "15.00" and an empty string stay strings.
        const qint64 n = value.toString().toLongLong(&ok);
        if (ok)
            return QJsonValue(static_cast<double>(n));
    }
    return value;
}

const FakeAnswer unauthorised = FakeAnswer::json(
    401, FakeCardApi::errorBody(QStringLiteral("Authorization has been denied for this request.")));

} // namespace

FakeCardApi::FakeCardApi()
    : FakeCardApi(Paths())
{ }

FakeCardApi::FakeCardApi(Paths paths)
    : paths_(std::move(paths))
{
    const QString products = QRegularExpression::escape(paths_.products);
    const QString orders = QRegularExpression::escape(paths_.orders);
    on(QStringLiteral("POST"), QRegularExpression::escape(paths_.token),
        [this](const RecordedRequest& r, const QStringList&) { return token(r); });
    // No method is given here, so the handler itself tells POST from the rest. The token is
    // checked first: a wrong method without a valid token gets 401, not 405.
    on(QString(), products + u"/?", [this](const RecordedRequest& r, const QStringList&) {
        if (!authorised(r))
            return unauthorised;
        if (r.method != u"POST")
            return FakeAnswer::json(
                405, errorBody(QStringLiteral("The requested resource does not support this method.")));
        return createLink(r);
    });
    on(QString(), products + u"/([^/]+)", [this](const RecordedRequest& r, const QStringList& c) {
        return authorised(r) ? linkRoute(r, c.value(1)) : unauthorised;
    });
    on(QStringLiteral("GET"), products + u"/reference/([^/]+)",
        [this](const RecordedRequest& r, const QStringList& c) {
            return authorised(r) ? byReference(c.value(1)) : unauthorised;
        });
    on(QStringLiteral("GET"), products + u"/([^/]+)/payments",
        [this](const RecordedRequest& r, const QStringList& c) {
            return authorised(r) ? payments(c.value(1)) : unauthorised;
        });
    on(QStringLiteral("GET"), orders + u"/([^/]+)", [this](const RecordedRequest& r, const QStringList& c) {
        return authorised(r) ? order(c.value(1)) : unauthorised;
    });
    on(QStringLiteral("PUT"), orders + u"/([^/]+)/(capture|void)",
        [this](const RecordedRequest& r, const QStringList& c) {
            return authorised(r) ? transaction(c.value(1), c.value(2)) : unauthorised;
        });
}

FakeCardApi::~FakeCardApi()
{
    // The route handlers capture this and use members that are destroyed before the base class, so
    // the server has to stop while they still exist.
    stop();
}

void FakeCardApi::setClientCredentials(const QString& clientId, const QString& clientSecret)
{
    auto guard = lock();
    clientId_ = clientId;
    clientSecret_ = clientSecret;
}

void FakeCardApi::setNextToken(const QString& token, int expiresIn)
{
    // The token stays set after it is handed out, so later token requests get the same one until
    // this is called again. Setting it does not make it valid; token() does that when it issues
    // it.
    auto guard = lock();
    nextToken_ = token;
    expiresIn_ = expiresIn;
}

void FakeCardApi::acceptToken(const QString& token)
{
    auto guard = lock();
    tokens_.insert(token);
}

void FakeCardApi::revokeTokens()
{
    // Tokens added by acceptToken go too. nextToken_ and the issue count stay, so a client that
    // asks again can get the same token back, valid once more.
    auto guard = lock();
    tokens_.clear();
}

int FakeCardApi::tokensIssued() const
{
    auto guard = lock();
    return tokensIssued_;
}

void FakeCardApi::setNextLinkId(const QString& id)
{
    auto guard = lock();
    nextLinkId_ = id;
}

void FakeCardApi::setLinkExpiration(const QString& expirationDate)
{
    auto guard = lock();
    linkExpiration_ = expirationDate;
}

void FakeCardApi::addLink(const QString& id, const QJsonObject& link)
{
    auto guard = lock();
    // The id argument overrides an id inside the given link, so the key and the field agree; a
    // given shortUrl is kept.
    QJsonObject stored = link;
    stored.insert(QStringLiteral("id"), id);
    if (!stored.contains(QStringLiteral("shortUrl")))
        stored.insert(QStringLiteral("shortUrl"), QString(QStringLiteral("https://pay.example/") + id));
    links_.insert(id, stored);
}

bool FakeCardApi::hasLink(const QString& id) const
{
    auto guard = lock();
    return links_.contains(id);
}

int FakeCardApi::linkCount() const
{
    auto guard = lock();
    return int(links_.size());
}

void FakeCardApi::setOnLinkCreated(std::function<void(const QString& id)> handler)
{
    auto guard = lock();
    onLinkCreated_ = std::move(handler);
}

FakeAnswer FakeCardApi::byReference(const QString& reference) const
{
    auto guard = lock();
    for (const QJsonObject& link : links_) {
        // An empty reference matches no link, not even one without the field, whose value also
        // reads as an empty string. If several links share a reference, the hash order decides
        // which one is returned.
        if (!reference.isEmpty() && link.value(QStringLiteral("reference")).toString() == reference)
            return FakeAnswer::json(200, compact(link));
    }
    return FakeAnswer::json(404, errorBody(u"Nenhum link com a referência " % reference % u"."));
}

QJsonObject FakeCardApi::link(const QString& id) const
{
    auto guard = lock();
    return links_.value(id);
}

void FakeCardApi::setPayment(const QString& linkId, const Payment& payment)
{
    // The link need not exist yet, but the payments route answers 404 until it does. A second
    // payment for the same link replaces the first.
    auto guard = lock();
    payments_.insert(linkId, payment);
}

void FakeCardApi::addOrder(const Order& order)
{
    auto guard = lock();
    orders_.insert(order.orderNumber, order);
}

void FakeCardApi::setTransactionStatus(const QString& orderNumber, int status)
{
    auto guard = lock();
    transactionStatus_.insert(orderNumber, status);
}

QByteArray FakeCardApi::errorBody(const QString& message)
{
    return compact(QJsonObject{{QStringLiteral("message"), message}});
}

FakeAnswer FakeCardApi::token(const RecordedRequest& request)
{
    auto guard = lock();
    // With no client id set, every request is refused, even one whose credentials are empty too
    // and would compare equal.
    if (request.basicUser() != clientId_ || request.basicPassword() != clientSecret_ || clientId_.isEmpty())
        return FakeAnswer::json(401,
            compact(QJsonObject{{QStringLiteral("error"), QStringLiteral("invalid_client")},
                {QStringLiteral("error_description"), QStringLiteral("Client credentials are invalid.")}}));
    ++tokensIssued_;
    // Earlier tokens stay in the set, so issuing a new one does not end them; revokeTokens does.
    tokens_.insert(nextToken_);
    return FakeAnswer::json(201,
        compact(QJsonObject{{QStringLiteral("access_token"), nextToken_},
            {QStringLiteral("token_type"), QStringLiteral("Bearer")},
            {QStringLiteral("expires_in"), expiresIn_}}));
}

bool FakeCardApi::authorised(const RecordedRequest& request) const
{
    auto guard = lock();
    const QString token = request.bearerToken();
    return !token.isEmpty() && tokens_.contains(token);
}

FakeAnswer FakeCardApi::createLink(const RecordedRequest& request)
{
    auto guard = lock();
    const QJsonObject body = request.json();
    if (body.isEmpty() || !body.contains(QStringLiteral("name")) || !body.contains(QStringLiteral("price")))
        return FakeAnswer::json(400, errorBody(QStringLiteral("The request is invalid.")));
    // The count also rises for a link with a preset id, so after one such link the next is link-2.
    // The exchange empties the preset, so it serves one link.
    ++linksCreated_;
    const QString id = nextLinkId_.isEmpty() ? QStringLiteral("link-%1").arg(linksCreated_)
                                             : std::exchange(nextLinkId_, {});
    QJsonObject link = body;
    link.insert(QStringLiteral("price"), asNumber(body.value(QStringLiteral("price"))));
    // A body without weight gives an undefined value here, and inserting that leaves the key out.
    link.insert(QStringLiteral("weight"), asNumber(body.value(QStringLiteral("weight"))));
    link.insert(QStringLiteral("shortUrl"), QString(QStringLiteral("https://pay.example/") + id));
    if (!linkExpiration_.isEmpty())
        link.insert(QStringLiteral("expirationDate"), linkExpiration_);
    link.insert(QStringLiteral("id"), id);
    links_.insert(id, link);
    if (onLinkCreated_)
        onLinkCreated_(id);
    return FakeAnswer::json(201, compact(link));
}

FakeAnswer FakeCardApi::linkRoute(const RecordedRequest& request, const QString& id)
{
    auto guard = lock();
    // The id is checked before the method, so an unsupported method gets 404 on an unknown link
    // and 405 on a known one.
    if (!links_.contains(id))
        return FakeAnswer::json(404, errorBody(u"Link " % id % u" não encontrado."));
    if (request.method == u"GET")
        return FakeAnswer::json(200, compact(links_.value(id)));
    if (request.method == u"DELETE") {
        links_.remove(id);
        return FakeAnswer::text(204, {});
    }
    if (request.method == u"PUT") {
        const QJsonObject body = request.json();
        if (body.isEmpty())
            return FakeAnswer::json(400, errorBody(QStringLiteral("The request is invalid.")));
        // An update merges: a link that receives only a new price keeps its name. Price and weight
        // become numbers as in createLink, so a link reads the same whether it was created or
        // updated.
        QJsonObject link = links_.value(id);
        for (auto it = body.begin(); it != body.end(); ++it)
            link.insert(
                it.key(), it.key() == u"price" || it.key() == u"weight" ? asNumber(it.value()) : it.value());
        links_.insert(id, link);
        return FakeAnswer::json(200, compact(link));
    }
    return FakeAnswer::json(
        405, errorBody(QStringLiteral("The requested resource does not support this method.")));
}

FakeAnswer FakeCardApi::payments(const QString& id) const
{
    auto guard = lock();
    if (!links_.contains(id))
        return FakeAnswer::json(404, {});
    // A link without a payment still answers 200, with an empty orders array, which tells it from
    // an unknown link.
    QJsonArray orders;
    const QString created = QStringLiteral("2024-05-10T14:00:00");
    if (payments_.contains(id)) {
        const Payment p = payments_.value(id);
        orders.append(QJsonObject{{QStringLiteral("$id"), QStringLiteral("2")},
            {QStringLiteral("orderNumber"), p.orderNumber}, {QStringLiteral("createdDate"), p.createdDate},
            {QStringLiteral("payment"),
                QJsonObject{{QStringLiteral("$id"), QStringLiteral("3")},
                    {QStringLiteral("price"), static_cast<double>(p.price)},
                    {QStringLiteral("numberOfPayments"), p.numberOfPayments},
                    {QStringLiteral("createdDate"), p.createdDate}, {QStringLiteral("status"), p.status}}}});
    }
    return FakeAnswer::json(200,
        compact(QJsonObject{{QStringLiteral("$id"), QStringLiteral("1")}, {QStringLiteral("productId"), id},
            {QStringLiteral("createdDate"), created}, {QStringLiteral("orders"), orders}}));
}

FakeAnswer FakeCardApi::order(const QString& orderNumber) const
{
    auto guard = lock();
    if (!orders_.contains(orderNumber))
        return FakeAnswer::json(404, errorBody(u"Pedido " % orderNumber % u" não encontrado."));
    const Order o = orders_.value(orderNumber);
    QJsonArray items;
    if (o.hasItem)
        items.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Pedido")},
            {QStringLiteral("unitPrice"), static_cast<double>(o.unitPrice)}, {QStringLiteral("quantity"), 1},
            {QStringLiteral("type"), QStringLiteral("Asset")}});
    QJsonObject payment{{QStringLiteral("status"), o.status}, {QStringLiteral("numberOfPayments"), 1},
        {QStringLiteral("createdDate"), o.createdDate}, {QStringLiteral("finishedDate"), o.finishedDate}};
    // An empty authorization code or brand is left out of the answer instead of being sent as an
    // empty string.
    if (!o.authorizationCode.isEmpty())
        payment.insert(QStringLiteral("authorizationCode"), o.authorizationCode);
    if (!o.brand.isEmpty())
        payment.insert(QStringLiteral("brand"), o.brand);
    return FakeAnswer::json(200,
        compact(QJsonObject{{QStringLiteral("orderNumber"), o.orderNumber},
            {QStringLiteral("cart"), QJsonObject{{QStringLiteral("items"), items}}},
            {QStringLiteral("payment"), payment}}));
}

FakeAnswer FakeCardApi::transaction(const QString& orderNumber, const QString& operation) const
{
    auto guard = lock();
    if (!orders_.contains(orderNumber))
        return FakeAnswer::json(404, errorBody(u"Pedido " % orderNumber % u" não encontrado."));
    // Without a status set for the order, a capture answers 2 and a void 5; a set one serves both
    // operations. The stored order does not change, so a later GET shows the status it had.
    const int status = transactionStatus_.value(orderNumber, operation == u"capture" ? 2 : 5);
    return FakeAnswer::json(
        200, compact(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("status"), status}}));
}

} // namespace testsupport
