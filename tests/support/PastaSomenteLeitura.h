#pragma once
// A folder made read-only while the object lives: its write permissions taken away and,
// for a process that writes past permissions (root), the immutable attribute set as well.
// `efetiva()` says whether writing there is really refused; tests skip when it is not.
#include <QString>

namespace testsupport {

class PastaSomenteLeitura {
public:
    explicit PastaSomenteLeitura(QString pasta);
    ~PastaSomenteLeitura();
    PastaSomenteLeitura(const PastaSomenteLeitura&) = delete;
    PastaSomenteLeitura& operator=(const PastaSomenteLeitura&) = delete;

    bool efetiva() const;

private:
    QString pasta_;
    bool imutavel_ = false;
};

}  // namespace testsupport
