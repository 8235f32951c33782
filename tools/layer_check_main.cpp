// Linked with every object of one logic library, so that the link proves the library
// needs nothing above its layer.
int main() { return 0; }
