// A piece of the widget tests' demo scene: counts the clicks of a button into a text and takes a bar down
// a step, through methods that the scene binds by name ("addClick", "drainBar").
#pragma once

#include "platform/Component.h"

namespace fb {

class Bar;
class Text;

class DemoCounter : public ComponentOf<DemoCounter> {
public:
    static constexpr const char* kTypeName = "DemoCounter";
    DemoCounter();
    void fields(Fields& f) override { f("label", label_)("bar", bar_); }

    void addClick();
    void drainBar();
    int clicks() const { return clicks_; }

private:
    ComponentRef<Text> label_;
    ComponentRef<Bar> bar_;
    int clicks_ = 0;
};

} // namespace fb
