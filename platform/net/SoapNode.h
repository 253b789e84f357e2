#pragma once

#include <QList>
#include <QString>

namespace net {

// One element of a SOAP answer: its namespace, local name, attributes, direct
// text and child elements, in document order.
class SoapNode
{
public:
    struct Attribute
    {
        QString NamespaceUri;
        QString Name; // local name
        QString Value;
    };

    QString NamespaceUri;
    QString Name; // local name
    QString Text;
    QList<Attribute> Attributes;
    QList<SoapNode> Children;

    // First child element of that local name, or nullptr.
    const SoapNode* Child(const QString& name) const;
    // Text of the first child of that local name; empty when there is none.
    QString ChildText(const QString& name) const;
    // Value of the first attribute of that local name (any namespace); empty when absent.
    QString AttributeValue(const QString& name) const;
    bool HasAttribute(const QString& name) const;
    // xsi:nil="true" (or "1").
    bool IsNil() const;
};

} // namespace net
