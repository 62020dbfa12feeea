/*
 * The constructor publishes both methods by name for scene bindings; each looks up its widget when
 * called and leaves a missing one alone, though addClick still counts the click.
 */
#include "demo/DemoCounter.h"

#include "platform/Bar.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace fb {

DemoCounter::DemoCounter() {
    method("addClick", &DemoCounter::addClick);
    method("drainBar", &DemoCounter::drainBar);
}

void DemoCounter::addClick() {
    ++clicks_;
    if (Text* label = engine().get(label_))
        label->setText("Clicked " + std::to_string(clicks_) + (clicks_ == 1 ? " time" : " times"));
}

void DemoCounter::drainBar() {
    Bar* bar = engine().get(bar_);
    if (!bar) return;
    // From 100 the bar goes 80, 60, 40, 20, 0 and then back to 100. It is green above 50, yellow
    // above 20 and red from 20 down.
    float next = bar->value() <= 0 ? 100 : bar->value() - 20;
    bar->setValue(next);
    bar->setFillColor(next > 50   ? Color{0.2f, 0.8f, 0.3f, 1}
                      : next > 20 ? Color{0.95f, 0.75f, 0.2f, 1}
                                  : Color{1, 0, 0, 1});
}

} // namespace fb
