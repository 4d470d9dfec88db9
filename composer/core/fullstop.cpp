/*
 * Appends a full stop to messages ending above ".".
 */
#include "fullstop.h"

namespace furloom {

QString withFullStop(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

} // namespace furloom
