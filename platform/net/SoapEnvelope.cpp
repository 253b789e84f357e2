/*
 * Builds the XML of a SOAP call and turns the XML of an answer into a SoapNode tree. For a
 * request, parameters collect in params_ and ToXml writes them in the order they were added. An
 * answer goes through readEnvelope, which parses the text and checks the root, then through
 * faultOf, and in ReadResponse a Fault ends as an exception. Otherwise the first Body element is
 * copied and its references are filled in from an id table.
 */
#include "net/SoapEnvelope.h"

#include "net/NetExceptions.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <utility>

namespace net {

const QString SoapEnvelope::EnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString SoapEnvelope::Envelope12Namespace = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString SoapEnvelope::EncodingNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString SoapEnvelope::SchemaNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString SoapEnvelope::SchemaInstanceNamespace
    = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

namespace {

// The reader must stand on a start element; on return it stands on the matching end element, since
// each nested call consumes its own child's end. On malformed or cut-off XML the loop stops with a
// partial node, so the caller has to check hasError.
SoapNode readElement(QXmlStreamReader& xml)
{
    SoapNode node;
    node.NamespaceUri = xml.namespaceUri().toString();
    node.Name = xml.name().toString();
    for (const QXmlStreamAttribute& a : xml.attributes())
        node.Attributes.append({a.namespaceUri().toString(), a.name().toString(), a.value().toString()});
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            node.Children.append(readElement(xml));
        else if (xml.isCharacters())
            node.Text += xml.text();
        else if (xml.isEndElement())
            break;
    }
    // Indentation between child elements is dropped, while an element without children keeps its
    // text even when that is only spaces.
    if (!node.Children.isEmpty() && node.Text.trimmed().isEmpty())
        node.Text.clear();
    return node;
}

// The table holds pointers into the tree, so that tree must outlive it and stay unmodified. When
// two elements share an id, the later one in document order wins.
void collectIds(const SoapNode& node, QHash<QString, const SoapNode*>& ids)
{
    const QString id = node.AttributeValue(QStringLiteral("id"));
    if (!id.isEmpty())
        ids.insert(id, &node);
    for (const SoapNode& child : node.Children)
        collectIds(child, ids);
}

// Encoded answers may put values apart and point at them; the depth bound
// stops a reference cycle.
void resolveReferences(SoapNode& node, const QHash<QString, const SoapNode*>& ids, int depth)
{
    const QString href = node.AttributeValue(QStringLiteral("href"));
    // For href "#id1", mid(1) looks up "id1"; an unknown id gives a null pointer and leaves this
    // node as it was.
    if (href.startsWith(u'#') && depth < 32) {
        if (const SoapNode* target = ids.value(href.mid(1))) {
            node.Text = target->Text;
            node.Children = target->Children;
            for (const SoapNode::Attribute& a : target->Attributes) {
                if (a.Name != u"id")
                    node.Attributes.append(a);
            }
        }
    }
    for (SoapNode& child : node.Children)
        resolveReferences(child, ids, depth + 1);
}

bool isEnvelopeNamespace(const QString& uri)
{
    return uri == SoapEnvelope::EnvelopeNamespace || uri == SoapEnvelope::Envelope12Namespace;
}

// SOAP 1.1 keeps code and text in faultcode and faultstring; a 1.2 Code or Reason element, when
// present, replaces them.
[[noreturn]] void throwFault(const SoapNode& fault)
{
    QString code = fault.ChildText(QStringLiteral("faultcode"));
    QString text = fault.ChildText(QStringLiteral("faultstring"));
    if (const SoapNode* code12 = fault.Child(QStringLiteral("Code")))
        code = code12->ChildText(QStringLiteral("Value"));
    if (const SoapNode* reason = fault.Child(QStringLiteral("Reason")))
        text = reason->ChildText(QStringLiteral("Text"));
    text = text.trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Falha SOAP sem descrição (%1).").arg(code);
    throw ESoapFault(code.trimmed(), text);
}

// The envelope's root element, or nothing (with the reason) when the text is not one.
bool readEnvelope(const QByteArray& text, SoapNode& root, QString& error)
{
    QXmlStreamReader xml(text);
    bool found = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            root = readElement(xml);
            found = true;
            break;
        }
    }
    // Tested before the root's name, so that broken XML is reported with its line number and not
    // as a missing envelope.
    if (xml.hasError()) {
        error = QStringLiteral("Resposta SOAP inválida: %1 (linha %2).")
                    .arg(xml.errorString())
                    .arg(xml.lineNumber());
        return false;
    }
    if (!found || root.Name != u"Envelope" || !isEnvelopeNamespace(root.NamespaceUri)) {
        error = QStringLiteral("A resposta não é um envelope SOAP.");
        return false;
    }
    return true;
}

// Accepts a null body. A Fault element from another namespace counts as an ordinary response.
const SoapNode* faultOf(const SoapNode* body)
{
    const SoapNode* fault = body ? body->Child(QStringLiteral("Fault")) : nullptr;
    return fault && isEnvelopeNamespace(fault->NamespaceUri) ? fault : nullptr;
}

} // namespace

SoapEnvelope::SoapEnvelope(QString operationNamespace, QString operation)
    : namespace_(std::move(operationNamespace))
    , operation_(std::move(operation))
{ }

void SoapEnvelope::AddString(const QString& name, const QString& value)
{
    params_.append({name, QStringLiteral("xsd:string"), value});
}

void SoapEnvelope::AddInt(const QString& name, int value)
{
    params_.append({name, QStringLiteral("xsd:int"), QString::number(value)});
}

QByteArray SoapEnvelope::ToXml() const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    // The writer attaches these declarations to the next start element, Envelope. The xsd prefix
    // must match the one in the type strings of AddString and AddInt, which the writer sees as
    // plain attribute text.
    xml.writeNamespace(EnvelopeNamespace, QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(SchemaNamespace, QStringLiteral("xsd"));
    xml.writeNamespace(SchemaInstanceNamespace, QStringLiteral("xsi"));
    xml.writeNamespace(EncodingNamespace, QStringLiteral("SOAP-ENC"));
    xml.writeStartElement(EnvelopeNamespace, QStringLiteral("Envelope"));
    xml.writeStartElement(EnvelopeNamespace, QStringLiteral("Body"));
    xml.writeAttribute(EnvelopeNamespace, QStringLiteral("encodingStyle"), EncodingNamespace);
    // Written while the Body start tag is still open, so the declaration lands on Body and the
    // operation element can use NS1.
    xml.writeNamespace(namespace_, QStringLiteral("NS1"));
    xml.writeStartElement(namespace_, operation_);
    for (const Param& p : params_) {
        xml.writeStartElement(p.Name);
        xml.writeAttribute(SchemaInstanceNamespace, QStringLiteral("type"), p.Type);
        xml.writeCharacters(p.Value);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

bool SoapEnvelope::IsFault(const QByteArray& text)
{
    SoapNode root;
    QString error;
    return readEnvelope(text, root, error) && faultOf(root.Child(QStringLiteral("Body")));
}

SoapNode SoapEnvelope::ReadResponse(const QByteArray& text)
{
    SoapNode root;
    QString error;
    if (!readEnvelope(text, root, error))
        throw EInvalidResponse(error);
    const SoapNode* body = root.Child(QStringLiteral("Body"));
    if (!body)
        throw EInvalidResponse(QStringLiteral("O envelope SOAP não tem corpo (Body)."));
    if (const SoapNode* fault = faultOf(body))
        throwFault(*fault);
    if (body->Children.isEmpty())
        throw EInvalidResponse(QStringLiteral("O corpo do envelope SOAP está vazio."));

    // Referenced values can sit beside the response element, not only inside it, so ids are
    // gathered from the whole Body.
    QHash<QString, const SoapNode*> ids;
    collectIds(*body, ids);
    // A copy, because the ids point into root: expanding references in place would alter the nodes
    // they point at.
    SoapNode response = body->Children.first();
    resolveReferences(response, ids, 0);
    return response;
}

} // namespace net
