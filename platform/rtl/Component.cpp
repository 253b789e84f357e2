#include "rtl/Component.h"

#include <QObject>

namespace rtl {

TComponent::TComponent(TComponent* owner)
    : owner_(owner)
{ }

TComponent::~TComponent()
{
    destroying_ = true;
    // Last created first, as Delphi. Deleting one may delete others (a panel
    // takes its Qt children along); those leave the lists themselves, and the
    // QPointer tells which are gone.
    while (!owned_.isEmpty()) {
        TComponent* component = owned_.takeLast();
        const QPointer<QObject> object = ownedObjects_.takeLast();
        if (object) {
            component->owner_ = nullptr;
            delete object.data();
        }
    }
    if (owner_)
        owner_->RemoveOwned(this);
}

void TComponent::RegisterWithOwner()
{
    if (self_)
        return;
    self_ = AsQObject();
    // A component made while its owner is being destroyed would never be freed by it.
    if (owner_ && !owner_->destroying_) {
        owner_->owned_.append(this);
        owner_->ownedObjects_.append(QPointer<QObject>(self_));
    } else
        owner_ = nullptr;
}

void TComponent::RemoveOwned(TComponent* component)
{
    const qsizetype index = owned_.indexOf(component);
    if (index >= 0) {
        owned_.removeAt(index);
        ownedObjects_.removeAt(index);
    }
}

QString TComponent::Name() const
{
    const QObject* object = self_ ? self_ : AsQObject();
    return object->objectName();
}

void TComponent::SetName(const QString& name)
{
    QObject* object = self_ ? self_ : AsQObject();
    object->setObjectName(name);
}

QList<TComponent*> TComponent::Components() const
{
    return owned_;
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* component : owned_) {
        if (component->Name().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    }
    return nullptr;
}

} // namespace rtl
