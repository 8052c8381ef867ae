#pragma once
// Every widget may carry an integer tag. Meanings kept by the program: 2, 55 and 99 steer
// the edit-state switch, 33 marks the main connection's reconnection, 66 keeps a control
// out of the restyling.
class QObject;

namespace plat {

int tag(const QObject* object);
void setTag(QObject* object, int value);

}  // namespace plat
