/*
 * Works out interest from three text boxes and a choice between two rate options. The constructor
 * places the labels, boxes, options and Calc button at fixed twip positions, starting with 100, 1
 * and 1.50 in the boxes, and load() checks Percentage. Each click on Calc hands the boxes' text
 * and the chosen mode to calculateInterest, then either writes the result into the Due Amount box
 * or shows the message from failureText. Nothing is kept between clicks besides what the boxes
 * hold.
 */
#include "interest/interestwindow.h"

#include "core/interestcalculation.h"
#include "framework/fonts.h"
#include "framework/windows.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kesterly {

namespace {

// Maps each failure to the message for it; InterestFailure::None leaves the switch and gives an
// empty string.
QString failureText(InterestFailure failure) {
    // The messages name the window's boxes and its button by their captions.
    switch (failure) {
    case InterestFailure::Month:
        // Translated under the class's context, the same one its tr() calls use, because this free
        // function has no tr() of its own.
        return QCoreApplication::translate("kesterly::InterestWindow",
                                           "The Month box does not hold a number. Type the "
                                           "number of months and click Calc again.");
    case InterestFailure::Amount:
        return QCoreApplication::translate("kesterly::InterestWindow",
                                           "The Amount box does not hold a number. Type the "
                                           "amount and click Calc again.");
    case InterestFailure::Rate:
        return QCoreApplication::translate("kesterly::InterestWindow",
                                           "The % / Paise box does not hold a number. Type the "
                                           "rate and click Calc again.");
    case InterestFailure::OutOfRange:
        return QCoreApplication::translate("kesterly::InterestWindow",
                                           "The Due Amount is out of range: it is too large for "
                                           "the calculator. Use smaller figures and click Calc "
                                           "again.");
    case InterestFailure::None:
        break;
    }
    return {};
}

} // namespace

InterestWindow::InterestWindow(Windows& windows)
    : ChildWindow(windows, kName, QString(70, QLatin1Char(' ')) + title(), 7236, 5388,
                  Frame::Fixed) {
    // The classic dialog face is the window's own, for the controls without one.
    setFont(fonts::sansSerif(8.25));
    // One label font and one box font are shared by every label and box the two helpers below
    // make.
    const QFont labelFont = fonts::arial(19.8);
    const QFont boxFont = fonts::arial(18);
    // Each helper places a control by name at a twip rectangle, sets its text and font and returns
    // it; the labels' results are dropped, as only the boxes are read later.
    auto label = [&](const char* name, const QString& caption, int left, int top, int width,
                     int height) {
        auto* created = place<QLabel>(name, left, top, width, height);
        created->setText(caption);
        created->setFont(labelFont);
        return created;
    };
    auto box = [&](const char* name, const QString& text, int left, int top, int width,
                   int height) {
        auto* created = place<QLineEdit>(name, left, top, width, height);
        created->setText(text);
        created->setFont(boxFont);
        return created;
    };

    label("Label4", tr("Amount :"), 1080, 360, 1572, 492);
    amountBox_ = box("Text4", QStringLiteral("100"), 3000, 360, 3012, 540);
    //: The number of months the interest runs for.
    label("Label1", tr("Month :"), 1320, 1080, 1332, 492);
    monthBox_ = box("Text1", QStringLiteral("1"), 3000, 1080, 3012, 492);
    //: The rate, as a percentage or in paise (hundredths of a rupee).
    label("Label2", tr("% / Paise :"), 156, 1800, 2736, 492);
    rateBox_ = box("Text2", QStringLiteral("1.50"), 3000, 1800, 3012, 492);
    percentageOption_ = place<QRadioButton>("Option1", 3000, 2640, 1212, 372);
    percentageOption_->setText(tr("Percentage"));
    paiseOption_ = place<QRadioButton>("Option2", 4680, 2640, 1212, 372);
    //: The rate taken in paise (hundredths of a rupee), the currency unit's own name.
    paiseOption_->setText(tr("Paise"));
    calcButton_ = place<QPushButton>("Command1", 3840, 3240, 1332, 492);
    //: Works out the interest.
    calcButton_->setText(tr("Calc"));
    label("Label3", tr("Due Amount :"), 240, 4080, 2412, 492);
    resultBox_ = box("Text3", QString(), 3000, 4080, 3012, 492);

    // The tab order runs Month, rate, Due Amount, Calc, Amount, Percentage, Paise, unlike the
    // order on screen where Amount is at the top; the window hands its focus to the Month box.
    setTabOrder(monthBox_, rateBox_);
    setTabOrder(rateBox_, resultBox_);
    setTabOrder(resultBox_, calcButton_);
    setTabOrder(calcButton_, amountBox_);
    setTabOrder(amountBox_, percentageOption_);
    setTabOrder(percentageOption_, paiseOption_);
    setFocusProxy(monthBox_);

    connect(calcButton_, &QPushButton::clicked, this, &InterestWindow::calculate);
}

// Static, so the constructor can call it in its base-class initializer, before the window's
// members exist.
QString InterestWindow::title() {
    return tr("Interest");
}

void InterestWindow::load() {
    // The constructor checks neither option; until load() checks Percentage, calculate() would
    // take the rate as Paise.
    percentageOption_->setChecked(true);
}

void InterestWindow::calculate() {
    // Percentage only when its option is checked; any other state, including neither checked,
    // means Paise.
    const InterestMode mode =
        percentageOption_->isChecked() ? InterestMode::Percentage : InterestMode::Paise;
    const InterestResult result =
        calculateInterest(monthBox_->text(), amountBox_->text(), rateBox_->text(), mode);
    // On failure the Due Amount box keeps what it showed before, and the message names the box to
    // fix.
    if (!result) {
        windows().inform(failureText(result.failure), title(), MessageIcon::Exclamation);
        return;
    }
    resultBox_->setText(result.text);
}

} // namespace kesterly
