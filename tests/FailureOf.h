#pragma once

#include "app/CommandFailure.h"
#include "app/CommandOutcome.h"
#include "store/DbError.h"

#include <QString>
#include <QTest>
#include <utility>

// What a call of the store or of a command threw, as its message reads; empty when it went through.
template <typename Fn> QString failureOf(Fn&& call) {
    try {
        std::forward<Fn>(call)();
    } catch (const CommandFailure& e) {
        return e.message().text;
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

// The statement goes through; otherwise the test fails with what it threw.
#define VERIFY_GOES_THROUGH(...)                                                                                       \
    do {                                                                                                               \
        const QString failure_ = failureOf([&] { __VA_ARGS__; });                                                      \
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_));                                                            \
    } while (false)

// The command is done; otherwise the test fails with the message it returned.
#define VERIFY_DONE(...)                                                                                               \
    do {                                                                                                               \
        const CommandOutcome outcome_ = (__VA_ARGS__);                                                                 \
        QVERIFY2(outcome_.done, qPrintable(outcome_.message.text));                                                    \
    } while (false)
