// A program linking Qt and nothing of ours: it starts only where Qt's libraries can be found.
#include <QtGlobal>

int main() {
    return qVersion() != nullptr ? 0 : 1;
}
