/*
 * Looks up children and attributes of a parsed element by linear search on the local name,
 * ignoring namespaces; the first match wins.
 */
#include "net/SoapNode.h"

namespace net {

const SoapNode* SoapNode::Child(const QString& name) const
{
    for (const SoapNode& child : Children) {
        if (child.Name == name)
            return &child;
    }
    return nullptr;
}

QString SoapNode::ChildText(const QString& name) const
{
    const SoapNode* child = Child(name);
    return child ? child->Text : QString();
}

// An absent attribute and one with an empty value give the same result; HasAttribute tells them
// apart.
QString SoapNode::AttributeValue(const QString& name) const
{
    for (const Attribute& attribute : Attributes) {
        if (attribute.Name == name)
            return attribute.Value;
    }
    return {};
}

bool SoapNode::HasAttribute(const QString& name) const
{
    for (const Attribute& attribute : Attributes) {
        if (attribute.Name == name)
            return true;
    }
    return false;
}

// The comparison is case-sensitive, and an absent attribute means not nil.
bool SoapNode::IsNil() const
{
    const QString nil = AttributeValue(QStringLiteral("nil"));
    return nil == u"true" || nil == u"1";
}

} // namespace net
