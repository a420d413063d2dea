// Files: text written and read back by lines and words, binary records with seeks, appends,
// and positions that seek back to the same character.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Writes a small text file and a binary file of fixed-size records, then reads them back by line,
// word, position and whole buffer. Each block closes its streams on leaving, so the written data
// is flushed before the next block opens the file. The records are raw memory images, so the byte
// offset of a record is its index times the size of this struct, and a file suits only builds with
// the same layout.
struct Record {
  int id;
  double value;
  char tag[8];
};

int main() {
  const char* text = "file_io_text.txt";
  const char* data = "file_io_data.bin";
  {
    std::ofstream out(text);
    out << "first line\n" << 42 << ' ' << 3.5 << "\n\nlast line without newline";
  }
  {
    std::ifstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) std::cout << ++n << ": [" << line << "]\n";
    // Both flags are 1: the last line ends at end of file without a newline, and one more getline
    // then finds nothing to read.
    std::cout << "eof " << in.eof() << " fail " << in.fail() << '\n';
  }
  {
    std::ofstream out(text, std::ios::app);
    out << "\nappended";
  }
  {
    std::ifstream in(text);
    std::string word;
    std::vector<std::string> words;
    while (in >> word) words.push_back(word);
    std::cout << words.size() << " words, last " << words.back() << '\n';
    // The word loop ended with failbit set, and a failed stream would ignore the seek.
    in.clear();
    // Offset 6 is just past "first ", so both reads give "line".
    in.seekg(6);
    std::streampos here = in.tellg();
    std::string next;
    in >> next;
    in.seekg(here);
    std::string again;
    in >> again;
    std::cout << "at 6: " << next << " / " << again << '\n';
  }
  {
    std::ofstream out(data, std::ios::binary);
    for (int i = 0; i < 5; ++i) {
      Record r;
      // Clearing the whole struct also gives any padding bytes a known value before they are
      // written out.
      std::memset(&r, 0, sizeof r);
      r.id = i;
      r.value = i * 1.5;
      std::sprintf(r.tag, "rec%d", i);
      out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
  }
  {
    std::fstream io(data, std::ios::in | std::ios::out | std::ios::binary);
    Record r;
    io.seekg(3 * sizeof(Record));
    io.read(reinterpret_cast<char*>(&r), sizeof r);
    std::cout << "record 3: " << r.id << ' ' << r.value << ' ' << r.tag << " read " << io.gcount()
              << '\n';
    r.value = -7.25;
    // A file stream needs a seek when switching between reading and writing. Slot 1 is overwritten
    // with the changed copy of record 3, so id 3 appears twice in the listing.
    io.seekp(1 * sizeof(Record));
    io.write(reinterpret_cast<const char*>(&r), sizeof r);
    io.seekg(0);
    int count = 0;
    while (io.read(reinterpret_cast<char*>(&r), sizeof r)) {
      std::cout << "  " << r.id << ' ' << r.value << ' ' << r.tag << '\n';
      ++count;
    }
    // The loop ends on a read that gets no bytes, so the count is 5 and gcount is 0.
    std::cout << count << " records, gcount at end " << io.gcount() << '\n';
  }
  {
    std::ifstream missing("no_such_file_here.txt");
    std::cout << "missing is_open " << missing.is_open() << " good " << missing.good() << '\n';
    std::ifstream in(text);
    std::ostringstream all;
    all << in.rdbuf();
    std::cout << "copied " << all.str().size() << " characters through rdbuf\n";
    in.close();
    std::cout << "closed is_open " << in.is_open() << std::endl;
  }
  std::remove(text);
  std::remove(data);
  return 0;
}
