#include "pelorix_app.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget root;
    pelorix::PelorixApp finder(&root);
    root.show();
    // Closing the window ends the loop; the finder then stops any sweep still under way.
    return app.exec();
}
