/*
 * Stores an integer as the QObject's dynamic "tag" property; a null or never-tagged object reads
 * 0, and null is never set.
 */
#include "platform/Tag.h"

#include <QObject>
#include <QVariant>

namespace plat {

static const char* const kTagProperty = "tag";

int tag(const QObject* object) {
    if (!object) return 0;
    const QVariant v = object->property(kTagProperty);
    return v.isValid() ? v.toInt() : 0;
}

void setTag(QObject* object, int value) {
    if (object) object->setProperty(kTagProperty, value);
}

}  // namespace plat
