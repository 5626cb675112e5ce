// Reads and writes progress files with the runtime's own binary serialiser, so the game's reader
// and writer can be checked against it.
//   write FILE [-capacity N] [F E P D]...   builds a list record by record and serialises it
//   save FILE F E P D                       loads FILE when it exists, replaces the record, writes
//   show FILE                               prints one line per record: fase estrelas estrelasPegas desbloqueada
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class ProgressoFase {
  public int fase;
  public int estrelas;
  public int estrelasPegas;
  public int desbloqueada;

  public ProgressoFase() {}

  public ProgressoFase(int _fase, int _estrelas, int _estrelasPegas, int _desbloqueada) {
    fase = _fase;
    estrelas = _estrelas;
    estrelasPegas = _estrelasPegas;
    desbloqueada = _desbloqueada;
  }
}

public static class ProgressoMono {
  static List<ProgressoFase> Read(string path) {
    using (FileStream file = File.Open(path, FileMode.Open)) {
      object root = new BinaryFormatter().Deserialize(file);
      List<ProgressoFase> list = root as List<ProgressoFase>;
      if (list == null) throw new InvalidDataException(path + ": root is " + root.GetType());
      return list;
    }
  }

  static void Write(string path, List<ProgressoFase> list) {
    using (FileStream file = File.Create(path)) {
      new BinaryFormatter().Serialize(file, list);
    }
  }

  static ProgressoFase Record(string[] args, int at) {
    return new ProgressoFase(int.Parse(args[at]), int.Parse(args[at + 1]),
                             int.Parse(args[at + 2]), int.Parse(args[at + 3]));
  }

  public static int Main(string[] args) {
    try {
      if (args.Length >= 2 && args[0] == "show") {
        foreach (ProgressoFase p in Read(args[1])) {
          if (p == null) throw new InvalidDataException(args[1] + ": null record");
          Console.WriteLine(p.fase + " " + p.estrelas + " " + p.estrelasPegas + " " + p.desbloqueada);
        }
        return 0;
      }
      if (args.Length >= 2 && args[0] == "write") {
        int at = 2;
        List<ProgressoFase> list = new List<ProgressoFase>();
        if (args.Length > 3 && args[2] == "-capacity") {
          list = new List<ProgressoFase>(int.Parse(args[3]));
          at = 4;
        }
        if ((args.Length - at) % 4 != 0) throw new ArgumentException("records take four numbers");
        for (; at < args.Length; at += 4) list.Add(Record(args, at));
        Write(args[1], list);
        return 0;
      }
      if (args.Length == 6 && args[0] == "save") {
        List<ProgressoFase> list = File.Exists(args[1]) ? Read(args[1]) : new List<ProgressoFase>();
        ProgressoFase p = Record(args, 2);
        ProgressoFase old = list.Find(r => r.fase == p.fase);
        if (old != null) list.Remove(old);
        list.Add(p);
        Write(args[1], list);
        return 0;
      }
      Console.Error.WriteLine("usage: ProgressoMono show FILE | write FILE [-capacity N] [F E P D]... | save FILE F E P D");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.Message);
      return 1;
    }
  }
}
