#pragma once

#include "net/SoapNode.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace net {

// An RPC-style SOAP 1.1 request (section 5 encoding): one operation element in
// its namespace holding typed parameters in order. Text is escaped by the XML
// writer, so any value is safe in it.
class SoapEnvelope
{
public:
    static const QString EnvelopeNamespace; // SOAP 1.1
    static const QString Envelope12Namespace; // SOAP 1.2 (read only)
    static const QString EncodingNamespace;
    static const QString SchemaNamespace;
    static const QString SchemaInstanceNamespace;

    SoapEnvelope(QString operationNamespace, QString operation);

    const QString& OperationNamespace() const { return namespace_; }
    const QString& Operation() const { return operation_; }

    void AddString(const QString& name, const QString& value);
    void AddInt(const QString& name, int value);

    QByteArray ToXml() const;

    // Reads an answer envelope and returns the first element of its Body (the
    // operation's response), with href="#id" references resolved. Throws
    // ESoapFault for a Fault (1.1 or 1.2) and EInvalidResponse for text that is
    // not a SOAP envelope.
    static SoapNode ReadResponse(const QByteArray& xml);
    // True when the text is a SOAP envelope whose Body holds a Fault.
    static bool IsFault(const QByteArray& xml);

private:
    struct Param
    {
        QString Name;
        QString Type; // xsd type
        QString Value;
    };

    QString namespace_;
    QString operation_;
    QList<Param> params_;
};

} // namespace net
