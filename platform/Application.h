#pragma once

#include <QApplication>
#include <QFont>
#include <QString>
#include <concepts>
#include <exception>
#include <functional>
#include <thread>

namespace platform {

// Loads the system's font configuration on a thread of its own from its making until Wait():
// reading it takes milliseconds that the application object's connecting to the display hides.
class TFontConfigurationLoader {
  protected:
    TFontConfigurationLoader();
    void Wait() { FLoading.join(); }

  private:
    std::jthread FLoading;
};

// The application object of both programs. Its notify() guards every event delivery as a last
// resort; the handlers themselves run under the guard where they are connected (ConnectHandler),
// so no exception crosses Qt's frames. The font configuration loads while its QApplication part
// is made.
class TApplication : private TFontConfigurationLoader, public QApplication {
  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one handler; an escaping exception is shown in the standard error box instead.
void RunGuarded(const std::function<void()>& handler);

// Connects `signal` of `sender` to `handler`, run under RunGuarded while `context` lives. Every
// handler of the programs' windows is connected through here.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, const QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context,
                            [handler = std::move(handler)] { RunGuarded(handler); });
}

// The same for a handler that is a member function of `form`.
template <class Sender, class Signal, class Form, class Base>
requires std::derived_from<Form, Base> QMetaObject::Connection ConnectHandler(
    Sender* sender, Signal signal, Form* form, void (Base::*handler)()) {
    return ConnectHandler(sender, signal, form, [form, handler] { (form->*handler)(); });
}

class TFileError;

// What the standard error box says about an exception, in Japanese: a file that failed is named
// with the cause; no system text in another language is shown.
QString ErrorText(const std::exception& error);
QString FileErrorText(const TFileError& error);

// The standard error box: the text with the application title as caption and a stop icon.
void ShowErrorBox(const QString& text);

// The application title: the caption of the error box.
void SetApplicationTitle(const QString& title);

// Installs the application-wide hint handler: it receives every status tip shown anywhere in the
// application (the mouse entering a control, a menu item highlighted), "" when it goes away.
// A second call replaces the handler.
void SetHintHandler(std::function<void(const QString&)> handler);

// The Japanese UI font at the given pixel size: the original face first, then an installed
// Japanese Gothic face. At 12 pixels it is every window's face, set once by TApplication.
QFont JapaneseUiFont(int pixelSize);

}  // namespace platform
