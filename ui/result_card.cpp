#include "result_card.h"

#include "bound_text.h"
#include "fonts.h"
#include "pack_layout.h"
#include "palette.h"

#include <QFrame>
#include <QLabel>

namespace pelorix {

ResultCard::ResultCard(const ScanResult& result, QWidget* parent)
    : CardFrame(QColor(TNW_GREEN), parent), btn_var_(new BoundText(COPY_IP_CAPTION, this)),
      copy_btn_(new QPushButton(this)) {
    setObjectName("result_card");
    auto* layout = new PackLayout(this);
    layout->setContentsMargins(BORDER_PX + 16, BORDER_PX + 14, BORDER_PX + 16, BORDER_PX + 14);

    // The text column comes first, so when the address and the button do not both fit, the
    // button is what gets cut.
    auto* text_column = new QFrame(this);
    text_column->setObjectName("text_column");
    auto* lines = new PackLayout(text_column);
    auto* name_label =
        new QLabel(QString("✅  %1").arg(QString::fromStdString(result.name)), text_column);
    name_label->setObjectName("printer_name_label");
    name_label->setFont(brand_font(9, true));
    lines->add(name_label, {});
    auto* ip_label =
        new QLabel(QString("IP Address:  %1").arg(QString::fromStdString(result.ip)), text_column);
    ip_label->setObjectName("ip_label");
    ip_label->setFont(brand_font(16, true));
    lines->add(ip_label, {.pad_before = 4});
    layout->add(text_column, {.side = PackLayout::Side::Left, .expand = true});

    copy_btn_->setObjectName("copy_btn");
    copy_btn_->setFont(brand_font(9, true));
    copy_btn_->setCursor(Qt::PointingHandCursor);
    copy_btn_->setFocusPolicy(Qt::TabFocus);
    btn_var_->bind(copy_btn_);
    layout->add(copy_btn_, {.side = PackLayout::Side::Right, .pad_before = 10, .fill = false});
}

} // namespace pelorix
