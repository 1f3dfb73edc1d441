#pragma once

// Included ahead of every test program's source (cmake/LotwiseTests.cmake), so that the mains
// that QTEST_MAIN and QTEST_GUILESS_MAIN write run their test object through jalankanUji().

#include <QtTest/qtest.h>

class QObject;
class QRegularExpression;

namespace lotwise::uji {

// The warnings that fail the test function they come in (unless the test expects them with
// QTest::ignoreMessage): a painter opened on a device that another painter holds, and the
// calls on a painter that then never began.
const QRegularExpression &warningGagal();

// QTest::qExec with warningGagal() in force for every test function and data row of the run.
int jalankanUji(QObject *ujian, int argc, char **argv);

} // namespace lotwise::uji

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                            \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return ::lotwise::uji::jalankanUji(&tc, argc, argv);                                                           \
    }
