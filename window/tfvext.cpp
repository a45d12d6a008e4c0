#include "tfvext.h"

namespace vext {
struct TFVext::Impl {};
TFVext::TFVext(QWidget* parent) : QWidget(parent), d_(std::make_unique<Impl>()) {}
TFVext::~TFVext() = default;
View& TFVext::view() { std::abort(); }
void TFVext::attach(Game&) {}
QString TFVext::builtInPicturesProblem() const { return {}; }
void TFVext::showOnScreen() {}
QWidget* TFVext::control(Ctl) const { return nullptr; }
double TFVext::factor() const { return 1.0; }
} // namespace vext
