#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Each test class registers itself, so one executable per subsystem runs all of its classes.
namespace TestRegistry {
using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory>& factories();
inline bool add(Factory f) {
    factories().push_back(std::move(f));
    return true;
}
} // namespace TestRegistry

#define VELMORA_TEST(Class)                                                                                            \
    static const bool velmora_registered_##Class = TestRegistry::add([] { return std::make_unique<Class>(); });
