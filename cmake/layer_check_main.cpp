// The program a layer check links: every object of one layer plus the layers
// below it. It is built, never run; that it links is the check.
int main() { return 0; }
