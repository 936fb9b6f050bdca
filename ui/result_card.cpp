#include "ui/result_card.h"

#include "ui/flat_button.h"
#include "ui/fonts.h"
#include "ui/mark_label.h"
#include "ui/pack_layout.h"

#include <QFrame>
#include <QLabel>

namespace pelorix {

ResultCard::ResultCard(const ScanResult& result, QWidget* parent)
    : CardFrame(parent), copy_btn(new FlatButton(COPY_IP_CAPTION, this)) {
    setObjectName("result_card");
    auto* layout = new PackLayout(this);
    layout->setContentsMargins(BORDER_PX + 16, BORDER_PX + 14, BORDER_PX + 16, BORDER_PX + 14);
    // The row clips at the inner margin: the text column comes first and keeps its width, so
    // when the address and the button do not both fit, the button is cut at the right.
    auto* row = new QWidget(this);
    row->setObjectName("card_row");
    auto* row_layout = new PackLayout(row, PackLayout::Shortfall::Overhang);
    layout->add(row, {});

    auto* text_column = new QFrame(row);
    text_column->setObjectName("text_column");
    auto* lines = new PackLayout(text_column);
    auto* name_label = new MarkLabel("✅", QString::fromStdString(result.name), text_column);
    name_label->setObjectName("printer_name_label");
    name_label->setFont(brand_font(9, true));
    lines->add(name_label, {});
    auto* ip_label =
        new QLabel(QString("IP Address:  %1").arg(QString::fromStdString(result.ip)), text_column);
    ip_label->setObjectName("ip_label");
    ip_label->setFont(brand_font(16, true));
    lines->add(ip_label, {.pad_before = 4});
    row_layout->add(text_column, {.side = PackLayout::Side::Left, .expand = true});

    copy_btn->setObjectName("copy_btn");
    copy_btn->setAccessibleDescription(
        QString("Copies %1 to the clipboard").arg(QString::fromStdString(result.ip)));
    row_layout->add(copy_btn, {.side = PackLayout::Side::Right, .pad_before = 10, .fill = false});
}

} // namespace pelorix
